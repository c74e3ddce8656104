// One redraw pass over any plot settings and any function built on the
// keypad, drawn by the real raster canvas. The pass ends normally or with one
// of the program's own errors, and what the raster painted is checked pixel
// for pixel against a reference that paints every line step by step from its
// defining rule, so a point however far off can neither paint outside the
// image nor put a pixel where its line does not pass. libFuzzer's -timeout
// bounds the time of a pass.
//
// Input, as text: a first line of four characters, the layout ("0" to "3",
// anything else none), the plot source ("t" table, "f" function, "b" both,
// anything else neither), "j" to join the points, and "," for a comma as
// decimal separator; then one line each for the x caption, the y caption,
// the x scale and the y scale; one line of the 13 x entries and one of the
// 13 f(x) entries, separated by tabs; the rest presses keypad keys as in
// keypad_script.h.
#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "function/evaluator.h"
#include "function/keypad_entry.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/keypad_script.h"
#include "platform/canvas.h"
#include "platform/raster_canvas.h"
#include "plot/graph.h"
#include "tests/fake_plot_inputs.h"

namespace {

using kurvolat::CanvasPoint;
using kurvolat::Colour;
using kurvolat::RasterCanvas;
using kurvolat::fuzz::Check;

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

constexpr int kWidth = RasterCanvas::kWidth;
constexpr int kHeight = RasterCanvas::kHeight;

QRgb ToRgb(Colour colour) { return qRgb(colour.red, colour.green, colour.blue); }

UInt128 Magnitude(Int128 value) {
    return value < 0 ? static_cast<UInt128>(-value) : static_cast<UInt128>(value);
}

// Paints what the raster canvas promises into an image of its own and hands
// every call on to the raster, so that the two pictures can be compared.
// Lines are painted from their rule, one image coordinate at a time: the
// step of the line that falls on it and that step's nearest pixel, a tie
// towards the start. Text is painted as the raster does it; it is not what
// is under test.
class ReferenceCanvas final : public kurvolat::Canvas {
public:
    ReferenceCanvas(RasterCanvas& raster, const QFont& font)
        : raster_(raster), image_(kWidth, kHeight, QImage::Format_RGB32), font_(font), metrics_(font_) {}

    void Reset() {
        image_.fill(ToRgb(kurvolat::kWhite));
        raster_.Clear();
        MoveTo(0, 0);
        SetPenColour(kurvolat::kBlack);
        calls_ = 0;
    }

    void SetPenColour(Colour colour) override {
        pen_ = ToRgb(colour);
        raster_.SetPenColour(colour);
    }
    void MoveTo(std::int64_t x, std::int64_t y) override {
        ++calls_;
        position_ = {x, y};
        raster_.MoveTo(x, y);
    }
    void LineTo(std::int64_t x, std::int64_t y) override {
        ++calls_;
        PaintLine(position_, {x, y});
        position_ = {x, y};
        raster_.LineTo(x, y);
        Check(raster_.CurrentPosition() == position_);
    }
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override {
        ++calls_;
        const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const int width = metrics_.horizontalAdvance(string);
        const int height = metrics_.height();
        if (x < kWidth && y < kHeight && x > -std::int64_t{width} && y > -std::int64_t{height}) {
            QPainter painter(&image_);
            painter.fillRect(QRect(static_cast<int>(x), static_cast<int>(y), width, height),
                             QColor(Qt::white));
            painter.setFont(font_);
            painter.setPen(QColor(Qt::black));
            painter.drawText(QPoint(static_cast<int>(x), static_cast<int>(y) + metrics_.ascent()), string);
        }
        const Int128 end = Int128{x} + width;
        position_ = {
            static_cast<std::int64_t>(std::min<Int128>(end, std::numeric_limits<std::int64_t>::max())), y};
        raster_.TextOut(x, y, text);
        Check(raster_.CurrentPosition() == position_);
    }
    void SetPixel(std::int64_t x, std::int64_t y, Colour colour) override {
        ++calls_;
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) Paint(x, y, ToRgb(colour));
        raster_.SetPixel(x, y, colour);
    }
    std::int64_t TextWidth(std::string_view text) const override {
        const std::int64_t width =
            metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        Check(raster_.TextWidth(text) == width);
        return width;
    }
    CanvasPoint CurrentPosition() const override { return position_; }

    void MeasureOnce(std::string_view text) const { (void)raster_.TextWidth(text); }
    int Calls() const { return calls_; }

    bool SameAsRaster() const {
        const QImage& raster = raster_.Image();
        if (raster.size() != image_.size() || raster.format() != image_.format()) return false;
        for (int row = 0; row < kHeight; ++row) {
            if (std::memcmp(raster.constScanLine(row), image_.constScanLine(row),
                            static_cast<std::size_t>(kWidth) * sizeof(QRgb)) != 0) {
                return false;
            }
        }
        return true;
    }

private:
    void Paint(Int128 x, Int128 y, QRgb rgb) {
        Check(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
        std::memcpy(
            image_.scanLine(static_cast<int>(y)) + static_cast<qsizetype>(x) * qsizetype{sizeof(QRgb)}, &rgb,
            sizeof(QRgb));
    }

    void PaintLine(CanvasPoint from, CanvasPoint to) {
        const Int128 dx = Int128{to.x} - from.x;
        const Int128 dy = Int128{to.y} - from.y;
        if (dx == 0 && dy == 0) return;
        const bool x_major = Magnitude(dx) >= Magnitude(dy);
        const Int128 a0 = x_major ? from.x : from.y;
        const Int128 b0 = x_major ? from.y : from.x;
        const Int128 da = x_major ? dx : dy;
        const Int128 db = x_major ? dy : dx;
        const Int128 a_limit = x_major ? kWidth : kHeight;
        const Int128 b_limit = x_major ? kHeight : kWidth;
        const UInt128 steps = Magnitude(da);
        const UInt128 rise = Magnitude(db);
        const Int128 a_sign = da > 0 ? 1 : -1;
        const Int128 b_sign = db >= 0 ? 1 : -1;

        // The steps 0 to steps - 1 lie from a0 to a_end on the major axis.
        const Int128 a_end = a0 + a_sign * (static_cast<Int128>(steps) - 1);
        const Int128 low = std::max<Int128>(std::min(a0, a_end), 0);
        const Int128 high = std::min<Int128>(std::max(a0, a_end), a_limit - 1);
        for (Int128 a = low; a <= high; ++a) {
            const auto step = static_cast<UInt128>((a - a0) * a_sign);
            const UInt128 product = step * rise;
            const UInt128 quotient = product / steps;
            const UInt128 remainder = product % steps;
            const auto offset = static_cast<Int128>(quotient + (2 * remainder > steps ? 1 : 0));
            const Int128 b = b0 + b_sign * offset;
            if (b < 0 || b >= b_limit) continue;
            if (x_major) {
                Paint(a, b, pen_);
            } else {
                Paint(b, a, pen_);
            }
        }
    }

    RasterCanvas& raster_;
    QImage image_;
    QFont font_;
    QFontMetrics metrics_;
    QRgb pen_ = ToRgb(kurvolat::kBlack);
    CanvasPoint position_;
    int calls_ = 0;
};

// The next line of `text` from `at` on, without its line break.
std::string_view NextLine(std::string_view text, std::size_t& at) {
    if (at >= text.size()) return {};
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

void ReadEntries(std::string_view line, std::array<std::string, 13>& entries) {
    std::size_t at = 0;
    for (std::string& entry : entries) {
        if (at > line.size()) break;
        const std::size_t end = std::min(line.find('\t', at), line.size());
        entry = std::string(line.substr(at, end - at));
        at = end + 1;
    }
}

RasterCanvas* raster = nullptr;
ReferenceCanvas* reference = nullptr;

}  // namespace

// A caption in another script makes Qt ask fontconfig for a fallback font,
// and fontconfig keeps some of what it found beyond every reference: once
// per lookup, however often the caption is drawn again, so not a leak of
// the pass.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks for this name.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Text needs a QGuiApplication; Qt's own flags must not see libFuzzer's.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "plot_pass_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    static RasterCanvas raster_canvas(RasterCanvas::WindowFont());
    static ReferenceCanvas reference_canvas(raster_canvas, RasterCanvas::WindowFont());
    raster = &raster_canvas;
    reference = &reference_canvas;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(static_cast<const char*>(static_cast<const void*>(data)), size);
    std::size_t at = 0;
    const std::string_view head = NextLine(text, at);
    const auto flag = [head](std::size_t i) { return i < head.size() ? head[i] : '\0'; };

    kurvolat::FakePlotInputs inputs;
    inputs.layout = flag(0) >= '0' && flag(0) <= '3' ? flag(0) - '0' : -1;
    inputs.table = flag(1) == 't' || flag(1) == 'b';
    inputs.function = flag(1) == 'f' || flag(1) == 'b';
    inputs.join = flag(2) == 'j';
    inputs.separator = flag(3) == ',' ? ',' : '.';
    inputs.x_caption = std::string(NextLine(text, at));
    inputs.y_caption = std::string(NextLine(text, at));
    inputs.x_scale = std::string(NextLine(text, at));
    inputs.y_scale = std::string(NextLine(text, at));
    ReadEntries(NextLine(text, at), inputs.entries[0]);
    ReadEntries(NextLine(text, at), inputs.entries[1]);

    kurvolat::KeypadEntry entry;
    for (const kurvolat::fuzz::KeyPress& press :
         kurvolat::fuzz::ReadKeyScript(text.substr(std::min(at, size)))) {
        entry.Press(press.key, press.typed, press.decimal_separator);
    }
    const char separator = inputs.separator;
    // The entry reads its grid once for the pass, as the keypad window does.
    inputs.funktion = [&entry, separator](double x) { return entry.Evaluate(x, separator); };

    reference->Reset();
    // Qt measures a text that needs a fallback font differently the very
    // first time, before the fallback is loaded, and then consistently; so
    // the captions are measured once before the raster and the reference
    // measure them for real.
    reference->MeasureOnce(inputs.x_caption);
    reference->MeasureOnce(inputs.y_caption);
    try {
        kurvolat::RedrawPass(*reference, inputs);
        Check(inputs.layout >= 0);
    } catch (const kurvolat::Error& error) {
        Check(kurvolat::fuzz::IsKnownError(error));
        // Every failure of a pass says where it stopped, and its line can be written.
        const auto* failure = dynamic_cast<const kurvolat::PassFailure*>(&error);
        Check(failure != nullptr);
        Check(!failure->FailureLine(inputs.separator).empty());
        // With no layout there is no origin: nothing is drawn at all.
        if (inputs.layout < 0) Check(failure->Place() == kurvolat::PassPlace::Layout());
        if (inputs.layout < 0) Check(reference->Calls() == 0);
    }
    Check(reference->SameAsRaster());
    return 0;
}
