#include "platform/painter_canvas.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/line_walk.h"
#include "platform/plot_text.h"

namespace kurvolat {
namespace {

QColor ToColor(Colour colour) { return {colour.red, colour.green, colour.blue}; }

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

// Qt's aliased 1-pixel pen (its cosmetic stroker) on a line whose major axis
// runs from a1 to a2 > a1 and its minor axis from b1 to b2, all in 1/64
// pixel: it paints the columns from a1 rounded to before a2 rounded, each in
// the row a 16.16 minor coordinate falls in, read at the column's centre on a
// rising line and at its near edge otherwise. True when that paints `rows`
// from column `first` on.
bool QtPaintsRows(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2, bool x_major,
                  std::int64_t first, const std::vector<std::int64_t>& rows) {
    const std::int64_t rise = b2 > b1 ? b2 - b1 : b1 - b2;
    // Qt steps along y only when y changes strictly more than x.
    if (x_major ? rise > a2 - a1 : rise >= a2 - a1) return false;
    if ((a1 + 32) >> 6 != first || (a2 + 32) >> 6 != first + static_cast<std::int64_t>(rows.size()))
        return false;
    const std::int64_t increment = (b2 - b1) * 65536 / (a2 - a1);
    std::int64_t b = b1 * 1024 + (((first * 64) + (increment > 0 ? 32 : 0) - a1) * increment >> 6);
    for (const std::int64_t row : rows) {
        if (b >> 16 != row) return false;
        b += increment;
    }
    return true;
}

// A coordinate in 1/64 pixel written so that Qt's truncation towards zero
// reads it back, even after a few decimals are lost in an SVG file.
double FromSixtyFourths(std::int64_t value) {
    return (static_cast<double>(value) + (value >= 0 ? 0.5 : -0.5)) / 64.0;
}

// The segment along the major axis from `low` to past `high` whose minor
// coordinate goes from `low_minor` to `high_minor`, moved by at most a few
// 1/64 pixel so that Qt's pen paints exactly `rows`, and moved half a pixel
// back along the major axis where Qt reads a column at its edge. None when
// no such segment exists; a shorter run of the rows then has one.
std::optional<QLineF> FittedLine(std::int64_t low, double low_minor, double high_minor, bool x_major,
                                 const std::vector<std::int64_t>& rows) {
    const std::int64_t high = low + static_cast<std::int64_t>(rows.size()) - 1;
    // A level line needs no move: its minor coordinate is read anywhere alike.
    const bool rising = high_minor >= low_minor;
    const std::int64_t a1 = low * 64 - (rising ? 0 : 32);
    const std::int64_t a2 = (high + 1) * 64 - (rising ? 0 : 32);
    const auto b1 = static_cast<std::int64_t>(std::floor(low_minor * 64.0));
    const auto b2 = static_cast<std::int64_t>(std::floor(high_minor * 64.0));
    static constexpr std::int64_t kMoves[] = {0, -1, 1, -2, 2, -3, 3};
    for (const std::int64_t move1 : kMoves) {
        for (const std::int64_t move2 : kMoves) {
            if (QtPaintsRows(a1, b1 + move1, a2, b2 + move2, x_major, low, rows)) {
                return QLineF(static_cast<double>(a1) / 64.0, FromSixtyFourths(b1 + move1),
                              static_cast<double>(a2) / 64.0, FromSixtyFourths(b2 + move2));
            }
        }
    }
    return std::nullopt;
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, const QFont& font)
    : painter_(painter), font_(font), metrics_(font_), pen_(ToColor(kBlack)) {}

void PainterCanvas::SetPenColour(Colour colour) { pen_ = ToColor(colour); }

void PainterCanvas::MoveTo(std::int64_t x, std::int64_t y) { position_ = {x, y}; }

void PainterCanvas::LineTo(std::int64_t x, std::int64_t y) {
    PaintLine(position_, {x, y});
    position_ = {x, y};
}

void PainterCanvas::PaintLine(CanvasPoint from, CanvasPoint to) {
    const std::optional<LineWalk> walk = LineWalk::Plan(from, to, kWidth, kHeight);
    if (!walk) return;
    const bool x_major = walk->x_major;
    const Int128 a_step = walk->a_step;
    const UInt128 rise = walk->rise;

    // The visible pixels are one run of steps; `rows` gets their minor
    // coordinates and `centres` where the true line crosses their centres.
    std::int64_t run_low = 0;
    std::vector<std::int64_t> rows;
    std::vector<double> centres;
    const double fraction_unit = static_cast<double>(walk->b_step) / static_cast<double>(walk->steps);
    walk->Walk([&](Int128 a, Int128 b, UInt128 quotient, UInt128 remainder) {
        if (rows.empty() || a_step < 0) run_low = static_cast<std::int64_t>(a);
        rows.push_back(static_cast<std::int64_t>(b));
        centres.push_back(static_cast<double>(walk->b0 + walk->b_step * static_cast<Int128>(quotient)) + 0.5 +
                          static_cast<double>(remainder) * fraction_unit);
    });
    if (rows.empty()) return;
    if (a_step < 0) {
        std::reverse(rows.begin(), rows.end());
        std::reverse(centres.begin(), centres.end());
    }

    // Each segment runs along the true slope from edge to edge of its
    // pixels, half a pixel past the raster's exact minor value, so that the
    // row a column's centre falls in is the raster's row. Where Qt's fixed
    // point cannot follow a long line exactly it becomes a few segments.
    const double half_slope = 0.5 * static_cast<double>(a_step) * fraction_unit * static_cast<double>(rise);
    QPen pen(pen_, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(pen);
    const std::size_t count = rows.size();
    std::size_t begin = 0;
    while (begin < count) {
        auto fit = [&](std::size_t end) {
            const std::vector<std::int64_t> part(rows.begin() + static_cast<std::ptrdiff_t>(begin),
                                                 rows.begin() + static_cast<std::ptrdiff_t>(end));
            return FittedLine(run_low + static_cast<std::int64_t>(begin), centres[begin] - half_slope,
                              centres[end - 1] + half_slope, x_major, part);
        };
        std::size_t end = count;
        std::optional<QLineF> line = fit(end);
        if (!line) {
            // The longest run from `begin` that fits: one pixel always does.
            std::size_t good = begin + 1;
            std::size_t bad = end;
            line = fit(good);
            while (bad - good > 1) {
                const std::size_t middle = good + (bad - good) / 2;
                if (std::optional<QLineF> candidate = fit(middle)) {
                    good = middle;
                    line = candidate;
                } else {
                    bad = middle;
                }
            }
            end = good;
        }
        if (!line) line = QLineF(0, centres[begin], 1, centres[begin]);  // unreachable: one pixel fits
        painter_.drawLine(x_major ? *line : QLineF(line->y1(), line->x1(), line->y2(), line->x2()));
        begin = end;
    }
}

void PainterCanvas::TextOut(std::int64_t x, std::int64_t y, std::string_view text) {
    const PlotText set(metrics_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    const int width = set.Width();
    const int height = metrics_.height();
    if (x < kWidth && y < kHeight && x > -std::int64_t{width} && y > -std::int64_t{height}) {
        const auto left = static_cast<double>(x);
        const auto top = static_cast<double>(y);
        painter_.fillRect(QRectF(left, top, width, height), QColor(Qt::white));
        painter_.setFont(font_);
        painter_.setPen(QColor(Qt::black));
        set.Draw(painter_, QPointF(left, top));
    }
    position_ = {SaturatingAdd(x, width), y};
}

void PainterCanvas::SetPixel(std::int64_t x, std::int64_t y, Colour colour) {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    // The unit square as a line one pixel long with the line's pen, so that
    // lines and pixels share one style and an SVG one group for them.
    const auto left = static_cast<double>(x);
    const double middle = static_cast<double>(y) + 0.5;
    painter_.setPen(QPen(ToColor(colour), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter_.drawLine(QLineF(left, middle, left + 1.0, middle));
}

std::int64_t PainterCanvas::TextWidth(std::string_view text) const {
    return PlotText(metrics_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).Width();
}

}  // namespace kurvolat
