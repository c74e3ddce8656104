#include "plot/mapping.h"

#include <string>
#include <utility>

#include "numbers/number_text.h"
#include "numbers/real_arithmetic.h"

namespace kurvolat {
namespace {

// PixelToRealx tests this bound before it calls LayoutOrigin, so a layout added to the switch
// there must raise it too, or its columns would map to 0.
constexpr int kLayouts = 4;

// Where the steps of a mapping stand inside a redraw pass.
struct MappingPlaces {
    PassPlace layout = PassPlace::Layout();
    PassPlace scale;
    PassPlace value;
};

// Runs one step of a mapping; inside a pass (`places` not null) an error
// leaves at the step's place, outside one as it is.
template <typename Step>
decltype(auto) Within(const MappingPlaces* places, PassPlace MappingPlaces::*place, Step&& step) {
    if (places == nullptr) return std::forward<Step>(step)();
    return AtPlace(places->*place, std::forward<Step>(step));
}

// How far `value` lies from the origin, in pixels, on an axis of the scale
// `scale_text`; reading the scale or dividing by it is the scale's fault.
long double ScaledOffset(std::string_view scale_text, double value, char decimal_separator,
                         const MappingPlaces* places) {
    // Parsing, dividing and multiplying form one step, so an Error from any of them is reported at
    // the scale; adding the origin and rounding belong to the value.
    return Within(places, &MappingPlaces::scale, [&] {
        const long double scale = TextToFloat(scale_text, decimal_separator);
        return real::Multiply(real::Divide(value, scale), kPixelsPerDivision);
    });
}

std::int64_t ToColumn(int layout_index, std::string_view x_scale_text, double x, char decimal_separator,
                      const MappingPlaces* places) {
    // The origin comes before the scale, so with no layout and an unreadable scale text the layout
    // is reported.
    const CanvasPoint origin =
        Within(places, &MappingPlaces::layout, [&] { return LayoutOrigin(layout_index); });
    const long double offset = ScaledOffset(x_scale_text, x, decimal_separator, places);
    // With 50 pixels per division, x = 3 at scale 2 is 75 pixels from the origin, column 105 in
    // layout 0.
    return Within(places, &MappingPlaces::value,
                  [&] { return real::RoundToInt64(real::Add(offset, static_cast<long double>(origin.x))); });
}

std::int64_t ToRow(int layout_index, std::string_view y_scale_text, double y, char decimal_separator,
                   const MappingPlaces* places) {
    const CanvasPoint origin =
        Within(places, &MappingPlaces::layout, [&] { return LayoutOrigin(layout_index); });
    const long double offset = ScaledOffset(y_scale_text, y, decimal_separator, places);
    // Rows grow downwards, so the offset is subtracted: 75 pixels above row 780 is row 705.
    return Within(places, &MappingPlaces::value, [&] {
        return real::RoundToInt64(real::Subtract(static_cast<long double>(origin.y), offset));
    });
}

// The value `offset` pixels from the origin stand for: offset * scale / 50.
double PixelOffsetToReal(long double offset, std::string_view scale_text, char decimal_separator) {
    const long double scale = TextToFloat(scale_text, decimal_separator);
    return real::ToDouble(real::Divide(real::Multiply(offset, scale), kPixelsPerDivision));
}

}  // namespace

CanvasPoint LayoutOrigin(int layout_index) {
    switch (layout_index) {
        case 0: return {30, 780};
        case 1: return {30, 400};
        case 2: return {500, 780};
        case 3: return {500, 400};
        default: throw NoLayoutError();
    }
}

std::int64_t RealToPixelx(int layout_index, std::string_view x_scale_text, double x, char decimal_separator) {
    return ToColumn(layout_index, x_scale_text, x, decimal_separator, nullptr);
}

std::int64_t RealToPixely(int layout_index, std::string_view y_scale_text, double y, char decimal_separator) {
    return ToRow(layout_index, y_scale_text, y, decimal_separator, nullptr);
}

double PixelToRealx(int layout_index, std::string_view x_scale_text, std::int64_t column,
                    char decimal_separator) {
    // With no layout there is no origin to count from; nothing in the program
    // asks then, and the value is 0.
    if (layout_index < 0 || layout_index >= kLayouts) return 0;
    const long double origin = LayoutOrigin(layout_index).x;
    return PixelOffsetToReal(real::Subtract(static_cast<long double>(column), origin), x_scale_text,
                             decimal_separator);
}

double PixelToRealy(int layout_index, std::string_view y_scale_text, std::int64_t row,
                    char decimal_separator) {
    if (layout_index < 0 || layout_index >= kLayouts) return 0;
    const long double origin = LayoutOrigin(layout_index).y;
    return PixelOffsetToReal(real::Subtract(origin, static_cast<long double>(row)), y_scale_text,
                             decimal_separator);
}

std::int64_t RealToPixelx(const PlotInputs& inputs, double x) {
    const int layout_index = inputs.LayoutIndex();
    // The text needs a local of its own, as the overload called next takes only a view of it.
    const std::string scale = inputs.XScaleText();
    return RealToPixelx(layout_index, scale, x, inputs.DecimalSeparator());
}

std::int64_t RealToPixely(const PlotInputs& inputs, double y) {
    const int layout_index = inputs.LayoutIndex();
    const std::string scale = inputs.YScaleText();
    return RealToPixely(layout_index, scale, y, inputs.DecimalSeparator());
}

double PixelToRealx(const PlotInputs& inputs, std::int64_t column) {
    const int layout_index = inputs.LayoutIndex();
    const std::string scale = inputs.XScaleText();
    return PixelToRealx(layout_index, scale, column, inputs.DecimalSeparator());
}

std::int64_t RealToPixelx(const PlotInputs& inputs, double x, const PassPlace& value) {
    const int layout_index = inputs.LayoutIndex();
    const std::string scale = inputs.XScaleText();
    // The caller supplies the value's place, since only it knows which table entry or x the number
    // came from.
    const MappingPlaces places{PassPlace::Layout(), PassPlace::XScale(), value};
    return ToColumn(layout_index, scale, x, inputs.DecimalSeparator(), &places);
}

std::int64_t RealToPixely(const PlotInputs& inputs, double y, const PassPlace& value) {
    const int layout_index = inputs.LayoutIndex();
    const std::string scale = inputs.YScaleText();
    const MappingPlaces places{PassPlace::Layout(), PassPlace::YScale(), value};
    return ToRow(layout_index, scale, y, inputs.DecimalSeparator(), &places);
}

}  // namespace kurvolat
