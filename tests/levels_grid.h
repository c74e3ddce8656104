#pragma once

// A grid filled level by level, so that a test or benchmark reads like the
// grid it describes.

#include <cstddef>
#include <string>
#include <vector>

#include "function/expression_grid.h"

namespace kurvolat {

using Levels = std::vector<std::vector<std::string>>;

// Fills Tokens directly, from level 0 on.
inline ExpressionGrid GridOfLevels(const Levels& levels) {
    ExpressionGrid grid;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        std::size_t slot = 1;
        for (const std::string& token : levels[level]) grid.Tokens[level][slot++] = token;
    }
    return grid;
}

}  // namespace kurvolat
