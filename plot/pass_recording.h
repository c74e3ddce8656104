#pragma once

#include <QFont>
#include <QFontMetrics>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace kurvolat {

// A canvas that keeps the calls of a pass to play them onto another canvas
// later, once it is known how the pass ended (a failed pass gets the
// failure line below its picture). Texts are measured in `font`.
class PassRecording final : public Canvas {
public:
    explicit PassRecording(const QFont& font) : metrics_(font) {}

    // Makes the same calls on `canvas`, in the same order.
    void PlayOnto(Canvas& canvas) const;

    void SetPenColour(Colour colour) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override;
    void SetPixel(std::int64_t x, std::int64_t y, Colour colour) override;
    std::int64_t TextWidth(std::string_view text) const override;
    CanvasPoint CurrentPosition() const override { return position_; }

private:
    enum class Kind { kPenColour, kMoveTo, kLineTo, kTextOut, kPixel };
    struct Call {
        Kind kind;
        CanvasPoint at;
        Colour colour;
        std::size_t text;  // index into texts_
    };

    QFontMetrics metrics_;
    std::vector<Call> calls_;
    std::vector<std::string> texts_;
    CanvasPoint position_;
};

}  // namespace kurvolat
