/*
 * Keeps canvas calls as a flat list of records and replays them in order. Texts sit in a vector of
 * their own, to which a record refers by index. The current position is tracked during recording,
 * so drawing code can ask for it before a real canvas is involved.
 */
#include "plot/pass_recording.h"

#include <QString>
#include <limits>

#include "platform/plot_text.h"

namespace kurvolat {

void PassRecording::PlayOnto(Canvas& canvas) const {
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Kind::kPenColour: canvas.SetPenColour(call.colour); break;
            case Kind::kMoveTo: canvas.MoveTo(call.at.x, call.at.y); break;
            case Kind::kLineTo: canvas.LineTo(call.at.x, call.at.y); break;
            case Kind::kTextOut: canvas.TextOut(call.at.x, call.at.y, texts_[call.text]); break;
            case Kind::kPixel: canvas.SetPixel(call.at.x, call.at.y, call.colour); break;
        }
    }
}

void PassRecording::SetPenColour(Colour colour) { calls_.push_back({Kind::kPenColour, {}, colour, 0}); }

void PassRecording::MoveTo(std::int64_t x, std::int64_t y) {
    calls_.push_back({Kind::kMoveTo, {x, y}, {}, 0});
    position_ = {x, y};
}

void PassRecording::LineTo(std::int64_t x, std::int64_t y) {
    calls_.push_back({Kind::kLineTo, {x, y}, {}, 0});
    position_ = {x, y};
}

void PassRecording::TextOut(std::int64_t x, std::int64_t y, std::string_view text) {
    // The index is the size before the text is appended; in the other order it would point one
    // past the new text.
    calls_.push_back({Kind::kTextOut, {x, y}, {}, texts_.size()});
    texts_.emplace_back(text);
    std::int64_t end = 0;
    // A sum that does not fit is pinned to the largest value, since signed overflow would be
    // undefined.
    if (__builtin_add_overflow(x, TextWidth(text), &end)) end = std::numeric_limits<std::int64_t>::max();
    position_ = {end, y};
}

void PassRecording::SetPixel(std::int64_t x, std::int64_t y, Colour colour) {
    // Unlike a line or a text, a pixel leaves the current position where it was.
    calls_.push_back({Kind::kPixel, {x, y}, colour, 0});
}

std::int64_t PassRecording::TextWidth(std::string_view text) const {
    return PlotText(metrics_, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).Width();
}

}  // namespace kurvolat
