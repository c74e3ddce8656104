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
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "function/evaluator.h"
#include "function/keypad_entry.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/keypad_script.h"
#include "platform/canvas.h"
#include "platform/plot_text.h"
#include "platform/qt_string.h"
#include "platform/raster_canvas.h"
#include "plot/graph.h"
#include "tests/fake_plot_inputs.h"
#include "tests/fontconfig_leaks.h"

namespace {

using kurvolat::CanvasPoint;
using kurvolat::Colour;
using kurvolat::PlotText;
using kurvolat::RasterCanvas;
using kurvolat::ToQString;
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
        : raster_(raster),
          image_(kWidth, kHeight, QImage::Format_RGB32),
          on_black_(kWidth, kHeight, QImage::Format_RGB32),
          on_white_(kWidth, kHeight, QImage::Format_RGB32),
          font_(font),
          metrics_(font_) {
        on_black_.fill(qRgb(0, 0, 0));
        on_white_.fill(qRgb(255, 255, 255));
    }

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
        const int width = Width(text);
        const int height = metrics_.height();
        if (x < kWidth && y < kHeight && x > -std::int64_t{width} && y > -std::int64_t{height}) {
            PaintText(static_cast<int>(x), static_cast<int>(y), width, text);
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
        const std::int64_t width = Width(text);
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
    // What a text painted at one place: each pixel and its colour, or none
    // when it has to be painted there every time.
    using Pixels = std::optional<std::vector<std::pair<int, QRgb>>>;
    struct Placed {
        std::string text;
        int x = 0;
        int y = 0;
        bool operator==(const Placed&) const = default;
    };
    struct PlacedHash {
        std::size_t operator()(const Placed& placed) const {
            return std::hash<std::string>{}(placed.text) ^
                   std::hash<int>{}(placed.y * kWidth + placed.x) * 0x9E3779B97F4A7C15u;
        }
    };

    // A text Qt may measure and draw otherwise later is never kept.
    bool InWindowFont(std::string_view text) const { return RasterCanvas::InFont(metrics_, ToQString(text)); }

    int Width(std::string_view text) const {
        const std::string key(text);
        if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
        const int width = PlotText(metrics_, ToQString(text)).Width();
        if (!InWindowFont(text)) return width;
        if (widths_.size() >= kMaxKept) widths_.clear();
        widths_.emplace(key, width);
        return width;
    }

    // Texts are painted as Qt paints them at their very place; what that
    // painted is kept for the same text at the same place, because the frame
    // of one setting comes back in input after input.
    void PaintText(int x, int y, int width, std::string_view text) {
        Placed placed{std::string(text), x, y};
        auto found = placed_.find(placed);
        if (found == placed_.end()) {
            if (placed_.size() >= kMaxKept) placed_.clear();
            found = placed_
                        .emplace(std::move(placed),
                                 InWindowFont(text) ? PixelsOf(x, y, width, text) : std::nullopt)
                        .first;
        }
        if (!found->second) {
            DrawText(image_, x, y, width, text);
            return;
        }
        for (const auto& [index, rgb] : *found->second) Paint(index % kWidth, index / kWidth, rgb);
    }

    void DrawText(QImage& image, int x, int y, int width, std::string_view text) const {
        QPainter painter(&image);
        painter.fillRect(QRect(x, y, width, metrics_.height()), QColor(Qt::white));
        painter.setFont(font_);
        painter.setPen(QColor(Qt::black));
        PlotText(metrics_, ToQString(text)).Draw(painter, QPointF(x, y));
    }

    // The text painted at its place onto an all black and an all white
    // picture: a pixel equal in both was painted opaquely, one that differs
    // from its ground in only one was blended. Only a region around the cell
    // is looked at, and ink on its border could reach further.
    Pixels PixelsOf(int x, int y, int width, std::string_view text) {
        const int height = metrics_.height();
        const int margin = 3 * height;
        const QRect region = QRect(x - margin, y - margin, width + 2 * margin, height + 2 * margin) &
                             QRect(0, 0, kWidth, kHeight);
        DrawText(on_black_, x, y, width, text);
        DrawText(on_white_, x, y, width, text);
        std::vector<std::pair<int, QRgb>> pixels;
        bool kept = true;
        for (int row = region.top(); row <= region.bottom(); ++row) {
            for (int column = region.left(); column <= region.right(); ++column) {
                const QRgb black = on_black_.pixel(column, row);
                const QRgb white = on_white_.pixel(column, row);
                if (black == qRgb(0, 0, 0) && white == qRgb(255, 255, 255)) continue;
                const bool border = (row == y - margin || row == y + height + margin - 1 ||
                                     column == x - margin || column == x + width + margin - 1);
                kept = kept && black == white && !border;
                pixels.emplace_back(row * kWidth + column, white);
            }
        }
        if (kept) {
            for (const auto& [index, rgb] : pixels) {
                on_black_.setPixel(index % kWidth, index / kWidth, qRgb(0, 0, 0));
                on_white_.setPixel(index % kWidth, index / kWidth, qRgb(255, 255, 255));
            }
            return pixels;
        }
        on_black_.fill(qRgb(0, 0, 0));
        on_white_.fill(qRgb(255, 255, 255));
        return std::nullopt;
    }

    void Paint(Int128 x, Int128 y, QRgb rgb) {
        Check(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
        std::memcpy(
            image_.scanLine(static_cast<int>(y)) + static_cast<qsizetype>(x) * qsizetype{sizeof(QRgb)}, &rgb,
            sizeof(QRgb));
    }

    // Step i of a line, 0 <= i < steps, lies at offset floor((i * rise + c) /
    // steps) on the minor axis with c = ceil(steps / 2) - 1: the nearest
    // pixel, a tie towards the start. So offset k begins at step
    // ceil((k * steps - c) / rise), and the steps of one offset are painted
    // as one run.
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

        // The steps whose major coordinate lies inside the image.
        const Int128 a_end = a0 + a_sign * (static_cast<Int128>(steps) - 1);
        const Int128 low = std::max<Int128>(std::min(a0, a_end), 0);
        const Int128 high = std::min<Int128>(std::max(a0, a_end), a_limit - 1);
        if (low > high) return;
        const auto step_low = static_cast<UInt128>(std::min((low - a0) * a_sign, (high - a0) * a_sign));
        const auto step_high = static_cast<UInt128>(std::max((low - a0) * a_sign, (high - a0) * a_sign));

        const UInt128 c = (steps + 1) / 2 - 1;
        const auto first_step_of = [&](UInt128 k) -> UInt128 {
            if (rise == 0) return k == 0 ? 0 : step_high + 1;
            const UInt128 product = k * steps;
            return product <= c ? 0 : (product - c + rise - 1) / rise;
        };
        const UInt128 first_offset = rise == 0 ? 0 : (step_low * rise + c) / steps;
        for (UInt128 k = first_offset;; ++k) {
            const UInt128 run_begin = std::max(first_step_of(k), step_low);
            const UInt128 run_end = std::min(first_step_of(k + 1) - 1, step_high);
            const Int128 b = b0 + b_sign * static_cast<Int128>(k);
            for (UInt128 i = run_begin; b >= 0 && b < b_limit && i <= run_end; ++i) {
                const Int128 a = a0 + a_sign * static_cast<Int128>(i);
                if (x_major) {
                    Paint(a, b, pen_);
                } else {
                    Paint(b, a, pen_);
                }
            }
            if (run_end >= step_high) break;
        }
    }

    // Each kept text holds a few hundred pixels.
    static constexpr std::size_t kMaxKept = 10000;

    RasterCanvas& raster_;
    QImage image_;
    QImage on_black_;
    QImage on_white_;
    QFont font_;
    QFontMetrics metrics_;
    mutable std::unordered_map<std::string, int> widths_;
    std::unordered_map<Placed, Pixels, PlacedHash> placed_;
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

// What a keypad function gave at each x: its value, or the error it raised.
// Evaluating is deterministic, and most inputs are small changes of earlier
// ones that leave the function, and often the x scale, as they were; so a
// function's values are kept for the inputs that follow. The evaluator's
// own results are checked by the keypad fuzz target.
class FunctionValues {
public:
    struct Value {
        double value = 0;
        std::exception_ptr error;
    };
    using Values = std::unordered_map<std::uint64_t, Value>;

    // The values kept for the function the key script builds.
    Values& Of(std::string_view script, char separator) {
        std::string key(script);
        key += separator;
        for (auto kept = functions_.begin(); kept != functions_.end(); ++kept) {
            if (kept->first != key) continue;
            if (kept != functions_.begin()) functions_.splice(functions_.begin(), functions_, kept);
            return functions_.front().second;
        }
        if (functions_.size() >= kFunctions) functions_.pop_back();
        functions_.emplace_front(std::move(key), Values());
        return functions_.front().second;
    }

private:
    static constexpr std::size_t kFunctions = 16;
    std::list<std::pair<std::string, Values>> functions_;
};

// f(x) from the kept values, evaluated and kept when new.
double ValueAt(FunctionValues::Values& values, double x, const std::function<double(double)>& evaluate) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    if (const auto found = values.find(bits); found != values.end()) {
        if (found->second.error) std::rethrow_exception(found->second.error);
        return found->second.value;
    }
    // A function of a fuzzed scale can be asked at ever new x; a few scales'
    // worth of columns are enough to keep.
    if (values.size() >= 20000) values.clear();
    try {
        const double value = evaluate(x);
        values.emplace(bits, FunctionValues::Value{value, nullptr});
        return value;
    } catch (...) {
        values.emplace(bits, FunctionValues::Value{0, std::current_exception()});
        throw;
    }
}

RasterCanvas* raster = nullptr;
ReferenceCanvas* reference = nullptr;
FunctionValues function_values;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Text needs a QGuiApplication; Qt's own flags must not see libFuzzer's.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "plot_pass_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    static RasterCanvas raster_canvas(RasterCanvas::PlotFont());
    static ReferenceCanvas reference_canvas(raster_canvas, RasterCanvas::PlotFont());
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

    const std::string_view script = text.substr(std::min(at, size));
    kurvolat::KeypadEntry entry;
    for (const kurvolat::fuzz::KeyPress& press : kurvolat::fuzz::ReadKeyScript(script)) {
        entry.Press(press.key, press.typed, press.decimal_separator);
    }
    const char separator = inputs.separator;
    // The entry reads its grid once for the pass, as the keypad window does.
    const std::function<double(double)> evaluate = [&entry, separator](double x) {
        return entry.Evaluate(x, separator);
    };
    FunctionValues::Values& values = function_values.Of(script, separator);
    inputs.funktion = [&values, &evaluate](double x) { return ValueAt(values, x, evaluate); };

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
