#include "plot/frame.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "numbers/number_text.h"
#include "numbers/real_arithmetic.h"
#include "platform/picture_size.h"
#include "plot/mapping.h"
#include "plot/pass_failure.h"

namespace kurvolat {
namespace {

constexpr int kArrowSteps = 14;
constexpr std::int64_t kAxisEnd = 1000;    // column of the x axis' end
constexpr std::int64_t kAxisBottom = 800;  // row of the y axis' end
constexpr std::int64_t kTickHalf = 10;
// The arrowhead of the y axis reaches this many columns left of the axis.
constexpr std::int64_t kArrowHalfWidth = 5;
constexpr std::int64_t kCharWidthEstimate = 5;

// The nearest integer to n / 3 for n >= 0; thirds never fall halfway.
std::int64_t RoundThird(std::int64_t n) { return (n + 1) / 3; }

// Right-aligned texts are placed by their number of characters, not by their
// measured width.
std::int64_t CharacterCount(std::string_view text) {
    std::int64_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++count;
    }
    return count;
}

// Every printing character of the plot's face is wider than a pixel, so no
// more than this many characters of a caption can reach across the 1014
// pixels of the picture; a longer caption is drawn by these alone and the
// rest is not measured, which keeps a caption of megabytes as quick as a
// short one.
constexpr std::size_t kCaptionReach = 1000;

// The first (or last) kCaptionReach characters of `text`, whole UTF-8
// sequences; the text itself when it is not longer.
std::string_view CaptionReach(std::string_view text, bool from_end) {
    std::size_t characters = 0;
    if (from_end) {
        for (std::size_t at = text.size(); at > 0; --at) {
            if ((static_cast<unsigned char>(text[at - 1]) & 0xC0U) == 0x80U) continue;
            if (++characters == kCaptionReach) return text.substr(at - 1);
        }
        return text;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0U) == 0x80U) continue;
        if (characters++ == kCaptionReach) return text.substr(0, at);
    }
    return text;
}

// The label of the tick `multiple` divisions from the origin: the scale times
// the multiple, written as number text.
std::string ScaleLabel(const std::string& scale_text, int multiple, char decimal_separator) {
    const long double scale = TextToFloat(scale_text, decimal_separator);
    return FloatToText(real::Multiply(scale, multiple), decimal_separator);
}

}  // namespace

void pfeilh(Canvas& canvas, std::int64_t X, std::int64_t Y) {
    for (std::int64_t s = 1; s <= kArrowSteps; ++s) {
        for (std::int64_t j = 0; j < 2 * s; ++j) {
            SetPixelNear(canvas, X, Y, RoundThird(j) - RoundThird(s), s, kBlack);
        }
    }
}

void pfeilv(Canvas& canvas, std::int64_t X, std::int64_t Y) {
    for (std::int64_t s = 1; s <= kArrowSteps; ++s) {
        for (std::int64_t j = 0; j < 2 * s; ++j) {
            SetPixelNear(canvas, X, Y, -s, RoundThird(j) - RoundThird(s), kBlack);
        }
    }
}

void DrawFrame(Canvas& canvas, const PlotInputs& inputs) {
    const int layout = inputs.LayoutIndex();
    const CanvasPoint origin = AtPlace(PassPlace::Layout(), [layout] { return LayoutOrigin(layout); });
    // Layouts 2 and 3 put the y axis in the middle, layouts 1 and 3 the x axis.
    const bool y_axis_centred = layout >= 2;
    const bool x_axis_centred = layout == 1 || layout == 3;

    canvas.SetPenColour(kBlack);
    canvas.MoveTo(origin.x, 0);
    canvas.LineTo(origin.x, kAxisBottom);
    canvas.MoveTo(0, origin.y);
    canvas.LineTo(kAxisEnd, origin.y);
    pfeilh(canvas, origin.x, 0);
    pfeilv(canvas, kAxisEnd, origin.y);

    // Captions stand where the estimate of 5 pixels per character puts them,
    // unless a caption set wider than that would run into the arrowhead of
    // the centred y axis or off the right edge: then it ends just before.
    // The y caption of the centred layouts ends before the arrowhead, the
    // others begin at column 40: what can be seen is its end or its start.
    const std::string y_caption_whole = inputs.YCaption();
    const std::string_view y_caption = CaptionReach(y_caption_whole, y_axis_centred);
    std::int64_t y_caption_left = 40;
    if (y_axis_centred) {
        y_caption_left = std::min(490 - kCharWidthEstimate * CharacterCount(y_caption),
                                  origin.x - kArrowHalfWidth - canvas.TextWidth(y_caption));
    }
    canvas.TextOut(y_caption_left, 0, y_caption);
    // The x caption ends at the picture's right edge or before it.
    const std::string x_caption_whole = inputs.XCaption();
    const std::string_view x_caption = CaptionReach(x_caption_whole, true);
    const std::int64_t x_caption_width = canvas.TextWidth(x_caption);
    const std::int64_t x_caption_left =
        std::min(995 - kCharWidthEstimate * CharacterCount(x_caption), kPictureWidth - x_caption_width);
    canvas.TextOut(x_caption_left, origin.y - 20, x_caption);

    const int x_ticks = y_axis_centred ? 19 : 18;
    const auto x_tick_column = [y_axis_centred](int k) -> std::int64_t {
        return y_axis_centred ? 50 * k : 30 + 50 * k;
    };
    for (int k = 1; k <= x_ticks; ++k) {
        const std::int64_t column = x_tick_column(k);
        canvas.MoveTo(column, origin.y - kTickHalf);
        canvas.LineTo(column, origin.y + kTickHalf);
        // The tick on the y axis gets no label; the "0" label stands there.
        const int multiple = y_axis_centred ? k - 10 : k;
        if (multiple != 0) {
            const std::string label = AtPlace(PassPlace::XScale(), [&] {
                return ScaleLabel(inputs.XScaleText(), multiple, inputs.DecimalSeparator());
            });
            canvas.TextOut(column - 5, origin.y + 15, label);
        }
    }
    // A caption too long for the room right of the last tick mark is drawn
    // once more, on its white ground over the tick marks as the labels are,
    // so that no tick runs through its letters. The ticks stay whole below it.
    if (x_caption_left <= x_tick_column(x_ticks) && x_caption_left + x_caption_width > x_tick_column(1)) {
        canvas.TextOut(x_caption_left, origin.y - 20, x_caption);
    }

    for (int k = 1; k <= 15; ++k) {
        const std::int64_t row = x_axis_centred ? 50 * k : 50 * k - 20;
        canvas.MoveTo(origin.x - kTickHalf, row);
        canvas.LineTo(origin.x + kTickHalf, row);
        const int multiple = x_axis_centred ? 8 - k : 16 - k;
        if (multiple != 0) {
            const std::string label = AtPlace(PassPlace::YScale(), [&] {
                return ScaleLabel(inputs.YScaleText(), multiple, inputs.DecimalSeparator());
            });
            const std::int64_t right = y_axis_centred ? 480 : 20;
            canvas.TextOut(right - kCharWidthEstimate * CharacterCount(label), row - 5, label);
        }
    }

    canvas.TextOut(origin.x - 10, origin.y + 10, "0");
}

}  // namespace kurvolat
