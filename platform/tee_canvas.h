#pragma once

#include "platform/canvas.h"

namespace kurvolat {

// One pass onto two canvases at once: every drawing call goes to both, so
// the function is evaluated once for both pictures. Widths and the current
// position are the first canvas's; both must measure text alike.
class TeeCanvas final : public Canvas {
public:
    TeeCanvas(Canvas& first, Canvas& second) : first_(first), second_(second) {}

    void SetPenColour(Colour colour) override {
        first_.SetPenColour(colour);
        second_.SetPenColour(colour);
    }
    void MoveTo(std::int64_t x, std::int64_t y) override {
        first_.MoveTo(x, y);
        second_.MoveTo(x, y);
    }
    void LineTo(std::int64_t x, std::int64_t y) override {
        first_.LineTo(x, y);
        second_.LineTo(x, y);
    }
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override {
        first_.TextOut(x, y, text);
        second_.TextOut(x, y, text);
    }
    void SetPixel(std::int64_t x, std::int64_t y, Colour colour) override {
        first_.SetPixel(x, y, colour);
        second_.SetPixel(x, y, colour);
    }
    std::int64_t TextWidth(std::string_view text) const override { return first_.TextWidth(text); }
    CanvasPoint CurrentPosition() const override { return first_.CurrentPosition(); }

private:
    Canvas& first_;
    Canvas& second_;
};

}  // namespace kurvolat
