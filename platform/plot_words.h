#pragma once

#include "platform/window_font.h"

namespace kurvolat {

// How a plot text is set, on every canvas and by every setter of its face:
// word after word, each space as wide as the face's space plus kPlotWordGap.
// Calls `word(offset, first, end)` for each word (the characters first to
// end, without a space) at `offset` pixels from the start of the text's cell
// and `advance(first, end)` for its width; returns the cell's width. The
// glyphs of a word stand kPlotGlyphShift pixels left of its offset.
template <typename Text, typename Advance, typename Word>
int LayOutPlotWords(const Text& text, int space_advance, Advance&& advance, Word&& word) {
    const int space = space_advance + kPlotWordGap;
    int width = 0;
    const auto size = text.size();
    decltype(text.size()) at = 0;
    while (at < size) {
        if (text[at] == u' ') {
            width += space;
            ++at;
            continue;
        }
        auto end = at;
        while (end < size && text[end] != u' ') ++end;
        word(width, at, end);
        width += advance(at, end);
        at = end;
    }
    return width;
}

}  // namespace kurvolat
