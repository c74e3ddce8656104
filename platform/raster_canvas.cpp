#include "platform/raster_canvas.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <sys/mman.h>

#include "platform/line_walk.h"
#include "platform/plot_text.h"
#include "platform/qt_string.h"
#include "platform/window_font.h"

namespace kurvolat {
namespace {

QRgb ToRgb(Colour colour) { return qRgb(colour.red, colour.green, colour.blue); }

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

constexpr std::size_t kHugePage = std::size_t{2} << 20U;
constexpr std::size_t kPixelBytes = std::size_t{RasterCanvas::kWidth} * RasterCanvas::kHeight * sizeof(QRgb);
constexpr std::size_t kPixelMapping = (kPixelBytes + kHugePage - 1) / kHugePage * kHugePage;

// The picture's pixels in memory of their own, in 2 MiB pages where the
// system gives them: in 4 KiB pages the first painting of the 3.3 MB costs
// some 800 page faults, a good part of what a picture exported alone costs.
QImage PixelsInHugePages() {
    // Mapped one huge page larger, so that an aligned start can be cut out.
    void* const mapped = ::mmap(nullptr, kPixelMapping + kHugePage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return {RasterCanvas::kWidth, RasterCanvas::kHeight, QImage::Format_RGB32};
    auto* const first = static_cast<uchar*>(mapped);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): an address's alignment.
    const auto address = reinterpret_cast<std::uintptr_t>(first);
    const std::size_t head = (kHugePage - address % kHugePage) % kHugePage;
    uchar* const start = first + head;
    if (head > 0) ::munmap(first, head);
    ::munmap(start + kPixelMapping, kHugePage - head);
    ::madvise(start, kPixelMapping, MADV_HUGEPAGE);
    return {start,
            RasterCanvas::kWidth,
            RasterCanvas::kHeight,
            RasterCanvas::kWidth * qsizetype{sizeof(QRgb)},
            QImage::Format_RGB32,
            [](void* pixels) { ::munmap(pixels, kPixelMapping); },
            start};
}

}  // namespace

RasterCanvas::RasterCanvas(const QFont& font)
    : image_(PixelsInHugePages()), font_(font), metrics_(font_), pen_(ToRgb(kBlack)) {
    Clear();
}

QFont RasterCanvas::PlotFont() {
    QFont font(QString::fromLatin1(kPlotFontFamily));
    font.setPixelSize(kPlotFontPixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    // Full hinting gives whole-pixel advances, so that digits are 5 pixels
    // wide in any label, and glyphs that keep their shapes apart.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void RasterCanvas::Clear() { image_.fill(ToRgb(kWhite)); }

void RasterCanvas::SetFont(const QFont& font) {
    font_ = font;
    metrics_ = QFontMetrics(font_);
    cells_.clear();
}

void RasterCanvas::SetPenColour(Colour colour) { pen_ = ToRgb(colour); }

void RasterCanvas::MoveTo(std::int64_t x, std::int64_t y) { position_ = {x, y}; }

void RasterCanvas::LineTo(std::int64_t x, std::int64_t y) {
    PaintLine(position_, {x, y});
    position_ = {x, y};
}

void RasterCanvas::PaintLine(CanvasPoint from, CanvasPoint to) {
    const std::optional<LineWalk> line = LineWalk::Plan(from, to, kWidth, kHeight);
    if (!line) return;

    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const auto paint = [&](Int128 a, Int128 b) {
        const auto column = static_cast<qsizetype>(line->x_major ? a : b);
        const auto row = static_cast<qsizetype>(line->x_major ? b : a);
        std::memcpy(bits + row * stride + column * qsizetype{sizeof(QRgb)}, &pen_, sizeof(QRgb));
    };
    // Paints the steps first_run to last_run, all at minor offset `offset`.
    const auto paint_run = [&](Int128 first_run, Int128 last_run, Int128 offset) {
        const Int128 b = line->b0 + line->b_step * offset;
        if (b < 0 || b >= line->b_limit || first_run > last_run) return;
        const Int128 a_first = line->a0 + line->a_step * (line->a_step > 0 ? first_run : last_run);
        const auto count = static_cast<qsizetype>(last_run - first_run + 1);
        const auto column = static_cast<qsizetype>(line->x_major ? a_first : b);
        const auto row = static_cast<qsizetype>(line->x_major ? b : a_first);
        const qsizetype advance = line->x_major ? qsizetype{sizeof(QRgb)} : stride;
        uchar* pixel = bits + row * stride + column * qsizetype{sizeof(QRgb)};
        for (qsizetype n = 0; n < count; ++n, pixel += advance) std::memcpy(pixel, &pen_, sizeof(QRgb));
    };

    // A line that moves at most one pixel on its minor axis, as every piece
    // of a curve from one column to the next does, is one or two straight
    // runs of the walk: the offset is 1 from the first step past the middle on.
    if (line->rise <= 1) {
        const Int128 middle =
            line->rise == 0 ? line->last : Min(line->last, static_cast<Int128>(line->steps / 2));
        paint_run(line->first, middle, 0);
        paint_run(Max(line->first, middle + 1), line->last, 1);
        return;
    }
    line->Walk([&](Int128 a, Int128 b, UInt128, UInt128) { paint(a, b); });
}

void RasterCanvas::TextOut(std::int64_t x, std::int64_t y, std::string_view text) {
    const TextCell& cell = CellOf(text);
    // A text that is not kept is measured and drawn from one conversion.
    const QString string = cell.ink ? QString() : ToQString(text);
    const int width = cell.width ? *cell.width : PlotText(metrics_, string).Width();
    const int height = metrics_.height();
    // Only a cell that overlaps the image is painted, so x and y fit an int there.
    if (x < kWidth && y < kHeight && x > -std::int64_t{width} && y > -std::int64_t{height}) {
        const int left = static_cast<int>(x);
        const int top = static_cast<int>(y);
        if (cell.ink) {
            FillWhite(left, top, width, height);
            uchar* const bits = image_.bits();
            const qsizetype stride = image_.bytesPerLine();
            for (const Ink& ink : *cell.ink) {
                const int ink_x = left + ink.x;
                const int ink_y = top + ink.y;
                if (ink_x < 0 || ink_x >= kWidth || ink_y < 0 || ink_y >= kHeight) continue;
                std::memcpy(bits + ink_y * stride + ink_x * qsizetype{sizeof(QRgb)}, &ink.rgb, sizeof(QRgb));
            }
        } else {
            PaintText(image_, left, top, width, string);
        }
    }
    position_ = {SaturatingAdd(x, width), y};
}

const RasterCanvas::TextCell& RasterCanvas::CellOf(std::string_view text) const {
    const std::string key(text);
    if (const auto found = cells_.find(key); found != cells_.end()) return found->second;
    // Labels repeat from tick to tick, but a caption typed letter by letter
    // makes new ones: an unbounded store would grow with the session.
    if (cells_.size() >= kMaxCells) cells_.clear();

    // A text with a character the font lacks is measured and drawn every
    // time. Captions can be long: only label-sized texts are kept as pixels.
    const QString string = ToQString(text);
    TextCell cell;
    if (InFont(metrics_, string)) {
        cell.width = PlotText(metrics_, string).Width();
        if (*cell.width <= kMaxCellWidth) cell.ink = InkOf(*cell.width, string);
    }
    return cells_.emplace(key, std::move(cell)).first->second;
}

bool RasterCanvas::InFont(const QFontMetrics& metrics, const QString& string) {
    const QList<uint> characters = string.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [&metrics](uint character) {
        return QChar::isPrint(static_cast<char32_t>(character)) && metrics.inFontUcs4(character);
    });
}

std::optional<std::vector<RasterCanvas::Ink>> RasterCanvas::InkOf(int width, const QString& string) const {
    // The text is drawn into two pictures with a margin around its cell, one
    // black and one white. A pixel that comes out the same in both was
    // painted opaquely, and so is the same on any ground; a pixel that
    // differs outside the cell was blended with its ground, and ink on the
    // outermost ring may reach further: then the text is drawn every time.
    const int height = metrics_.height();
    const int margin = 2 * height;
    const QSize size(width + 2 * margin, height + 2 * margin);
    QImage on_black(size, QImage::Format_RGB32);
    QImage on_white(size, QImage::Format_RGB32);
    on_black.fill(ToRgb(kBlack));
    on_white.fill(ToRgb(kWhite));
    PaintText(on_black, margin, margin, width, string);
    PaintText(on_white, margin, margin, width, string);

    const QRect cell(margin, margin, width, height);
    std::vector<Ink> ink;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb black = on_black.pixel(x, y);
            const QRgb white = on_white.pixel(x, y);
            if (black == white) {
                if (!cell.contains(x, y) || white != ToRgb(kWhite))
                    ink.push_back({x - margin, y - margin, white});
            } else if (black != ToRgb(kBlack) || white != ToRgb(kWhite)) {
                return std::nullopt;  // blended
            } else {
                continue;  // untouched
            }
            const bool on_ring = x == 0 || y == 0 || x == size.width() - 1 || y == size.height() - 1;
            if (on_ring) return std::nullopt;
        }
    }
    return ink;
}

void RasterCanvas::PaintText(QImage& image, int left, int top, int width, const QString& string) const {
    QPainter painter(&image);
    painter.fillRect(QRect(left, top, width, metrics_.height()), QColor(ToRgb(kWhite)));
    painter.setFont(font_);
    painter.setPen(QColor(ToRgb(kBlack)));
    PlotText(metrics_, string).Draw(painter, QPointF(left, top));
}

void RasterCanvas::FillWhite(int left, int top, int width, int height) {
    static const std::array<QRgb, kWidth> kWhiteRow = [] {
        std::array<QRgb, kWidth> row{};
        row.fill(ToRgb(kWhite));
        return row;
    }();
    const int x_begin = std::max(left, 0);
    const int x_end = std::min(left + width, kWidth);
    if (x_begin >= x_end) return;
    const int y_end = std::min(top + height, kHeight);
    for (int y = std::max(top, 0); y < y_end; ++y) {
        std::memcpy(image_.scanLine(y) + x_begin * qsizetype{sizeof(QRgb)}, kWhiteRow.data(),
                    static_cast<std::size_t>(x_end - x_begin) * sizeof(QRgb));
    }
}

void RasterCanvas::SetPixel(std::int64_t x, std::int64_t y, Colour colour) {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    const QRgb rgb = ToRgb(colour);
    std::memcpy(image_.scanLine(static_cast<int>(y)) + x * qsizetype{sizeof(QRgb)}, &rgb, sizeof(QRgb));
}

std::int64_t RasterCanvas::TextWidth(std::string_view text) const {
    const TextCell& cell = CellOf(text);
    return cell.width ? *cell.width : PlotText(metrics_, ToQString(text)).Width();
}

}  // namespace kurvolat
