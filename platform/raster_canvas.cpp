#include "platform/raster_canvas.h"

#include <QPainter>
#include <QString>
#include <cstring>
#include <limits>

#include "platform/window_font.h"

namespace kurvolat {
namespace {

// Differences of two 64-bit coordinates and their products need 128 bits.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

QRgb ToRgb(Colour colour) { return qRgb(colour.red, colour.green, colour.blue); }

UInt128 Magnitude(Int128 value) {
    return value < 0 ? static_cast<UInt128>(-value) : static_cast<UInt128>(value);
}

Int128 Max(Int128 a, Int128 b) { return a > b ? a : b; }
Int128 Min(Int128 a, Int128 b) { return a < b ? a : b; }

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}  // namespace

RasterCanvas::RasterCanvas(const QFont& font)
    : image_(kWidth, kHeight, QImage::Format_RGB32), font_(font), metrics_(font_), pen_(ToRgb(kBlack)) {
    Clear();
}

QFont RasterCanvas::WindowFont() {
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setPixelSize(kWindowFontPixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void RasterCanvas::Clear() { image_.fill(ToRgb(kWhite)); }

void RasterCanvas::SetFont(const QFont& font) {
    font_ = font;
    metrics_ = QFontMetrics(font_);
}

void RasterCanvas::SetPenColour(Colour colour) { pen_ = ToRgb(colour); }

void RasterCanvas::MoveTo(std::int64_t x, std::int64_t y) { position_ = {x, y}; }

void RasterCanvas::LineTo(std::int64_t x, std::int64_t y) {
    PaintLine(position_, {x, y});
    position_ = {x, y};
}

void RasterCanvas::PaintLine(CanvasPoint from, CanvasPoint to) {
    const Int128 dx = Int128{to.x} - from.x;
    const Int128 dy = Int128{to.y} - from.y;
    if (dx == 0 && dy == 0) return;

    // The line steps along its major axis "a" and follows on its minor axis "b".
    const bool x_major = Magnitude(dx) >= Magnitude(dy);
    const Int128 a0 = x_major ? from.x : from.y;
    const Int128 b0 = x_major ? from.y : from.x;
    const Int128 da = x_major ? dx : dy;
    const Int128 db = x_major ? dy : dx;
    const Int128 a_limit = x_major ? kWidth : kHeight;
    const Int128 b_limit = x_major ? kHeight : kWidth;
    const Int128 a_step = da > 0 ? 1 : -1;
    const Int128 b_step = db >= 0 ? 1 : -1;
    const UInt128 steps = Magnitude(da);  // at least 1, below 2^64
    const UInt128 rise = Magnitude(db);   // at most steps

    // Step i, from 0 to steps - 1, lies at a0 + a_step * i on the major axis;
    // only the steps inside the image are walked.
    const Int128 last_step = static_cast<Int128>(steps) - 1;
    const Int128 first = a_step > 0 ? Max(0, -a0) : Max(0, a0 - (a_limit - 1));
    const Int128 last = a_step > 0 ? Min(last_step, a_limit - 1 - a0) : Min(last_step, a0);
    if (first > last) return;

    // The minor offset at step i is i * rise / steps rounded to the nearest
    // integer, a tie towards the start: the quotient q, plus one when the
    // remainder r is more than half of steps. Only the first step needs the
    // division; each further step adds rise / steps to q + r / steps.
    const UInt128 product = static_cast<UInt128>(first) * rise;  // below 2^128
    UInt128 quotient = product / steps;
    UInt128 remainder = product % steps;

    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (Int128 i = first; i <= last; ++i) {
        const Int128 offset = static_cast<Int128>(quotient) + (2 * remainder > steps ? 1 : 0);
        const Int128 b = b0 + b_step * offset;
        if (b >= 0 && b < b_limit) {
            const Int128 a = a0 + a_step * i;
            const auto column = static_cast<qsizetype>(x_major ? a : b);
            const auto row = static_cast<qsizetype>(x_major ? b : a);
            std::memcpy(bits + row * stride + column * qsizetype{sizeof(QRgb)}, &pen_, sizeof(QRgb));
        } else if ((b_step > 0 && b >= b_limit) || (b_step < 0 && b < 0)) {
            break;  // past the image on the minor axis, and moving away
        }
        remainder += rise;
        if (remainder >= steps) {
            remainder -= steps;
            ++quotient;
        }
    }
}

void RasterCanvas::TextOut(std::int64_t x, std::int64_t y, std::string_view text) {
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const int width = metrics_.horizontalAdvance(string);
    const int height = metrics_.height();
    // Only a cell that overlaps the image is painted, so x and y fit an int there.
    if (x < kWidth && y < kHeight && x > -std::int64_t{width} && y > -std::int64_t{height}) {
        const int left = static_cast<int>(x);
        const int top = static_cast<int>(y);
        QPainter painter(&image_);
        painter.fillRect(QRect(left, top, width, height), QColor(ToRgb(kWhite)));
        painter.setFont(font_);
        painter.setPen(QColor(ToRgb(kBlack)));
        painter.drawText(QPoint(left, top + metrics_.ascent()), string);
    }
    position_ = {SaturatingAdd(x, width), y};
}

void RasterCanvas::SetPixel(std::int64_t x, std::int64_t y, Colour colour) {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    const QRgb rgb = ToRgb(colour);
    std::memcpy(image_.scanLine(static_cast<int>(y)) + x * qsizetype{sizeof(QRgb)}, &rgb, sizeof(QRgb));
}

std::int64_t RasterCanvas::TextWidth(std::string_view text) const {
    return metrics_.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace kurvolat
