#pragma once
// Breaks text into the lines it is drawn in: at every newline, and between words where a line
// would grow wider than the box. A single word wider than the box keeps its own line.
#include <string_view>
#include <vector>

#include "platform/render/gl/FontAtlas.h"

namespace platform {

class TextLayout {
public:
    /// Appends the lines of `text` set in `font` within `maxWidth` pixels (0: no wrapping) to
    /// `out`, which keeps pointing into `text`.
    static void Lines(const FontAtlas& font, std::string_view text, float maxWidth,
                      std::vector<std::string_view>& out);
};

}  // namespace platform
