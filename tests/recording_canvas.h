#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace kurvolat {

// A canvas that paints nothing and logs every call, so a test can say which
// line started where and which text went where. Every character is 6 pixels
// wide, so the end of a text is a known point.
class RecordingCanvas final : public Canvas {
public:
    static constexpr std::int64_t kCharWidth = 6;

    enum class Kind { kPenColour, kMoveTo, kLineTo, kTextOut, kPixel };

    struct Call {
        Kind kind;
        CanvasPoint at;    // the target, the text's corner or the pixel
        CanvasPoint from;  // for LineTo: the current position it started at
        std::string text;
        Colour colour;
    };

    struct Line {
        CanvasPoint from;
        CanvasPoint to;
        friend bool operator==(const Line&, const Line&) = default;
    };

    struct Text {
        CanvasPoint at;
        std::string text;
        friend bool operator==(const Text&, const Text&) = default;
    };

    void SetPenColour(Colour colour) override { calls_.push_back({Kind::kPenColour, {}, {}, {}, colour}); }
    void MoveTo(std::int64_t x, std::int64_t y) override {
        calls_.push_back({Kind::kMoveTo, {x, y}, position_, {}, {}});
        position_ = {x, y};
    }
    void LineTo(std::int64_t x, std::int64_t y) override {
        calls_.push_back({Kind::kLineTo, {x, y}, position_, {}, {}});
        position_ = {x, y};
    }
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override {
        calls_.push_back({Kind::kTextOut, {x, y}, position_, std::string(text), {}});
        position_ = {x + TextWidth(text), y};
    }
    void SetPixel(std::int64_t x, std::int64_t y, Colour colour) override {
        calls_.push_back({Kind::kPixel, {x, y}, position_, {}, colour});
    }
    std::int64_t TextWidth(std::string_view text) const override {
        std::int64_t characters = 0;
        for (const char c : text) {
            if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++characters;
        }
        return kCharWidth * characters;
    }
    CanvasPoint CurrentPosition() const override { return position_; }

    const std::vector<Call>& Calls() const { return calls_; }
    // A copy holding only the calls from number `first` on.
    RecordingCanvas Since(std::size_t first) const {
        RecordingCanvas later = *this;
        const auto dropped = static_cast<std::ptrdiff_t>(std::min(first, calls_.size()));
        later.calls_.erase(later.calls_.begin(), later.calls_.begin() + dropped);
        return later;
    }

    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        for (const Call& call : calls_) {
            if (call.kind == Kind::kLineTo) lines.push_back({call.from, call.at});
        }
        return lines;
    }
    std::vector<Text> Texts() const {
        std::vector<Text> texts;
        for (const Call& call : calls_) {
            if (call.kind == Kind::kTextOut) texts.push_back({call.at, call.text});
        }
        return texts;
    }
    // The pixels painted one by one, in order, with repetitions.
    std::vector<CanvasPoint> Pixels() const {
        std::vector<CanvasPoint> pixels;
        for (const Call& call : calls_) {
            if (call.kind == Kind::kPixel) pixels.push_back(call.at);
        }
        return pixels;
    }
    std::set<std::pair<std::int64_t, std::int64_t>> PixelSet() const {
        std::set<std::pair<std::int64_t, std::int64_t>> set;
        for (const CanvasPoint& pixel : Pixels()) set.emplace(pixel.x, pixel.y);
        return set;
    }

private:
    std::vector<Call> calls_;
    CanvasPoint position_;
};

inline std::ostream& operator<<(std::ostream& out, const CanvasPoint& point) {
    return out << "(" << point.x << ", " << point.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, const RecordingCanvas::Line& line) {
    return out << line.from << " to " << line.to;
}
inline std::ostream& operator<<(std::ostream& out, const RecordingCanvas::Text& text) {
    return out << "'" << text.text << "' at " << text.at;
}

}  // namespace kurvolat
