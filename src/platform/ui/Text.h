#pragma once
// A text label drawn inside its RectTransform.
#include <array>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array values{std::pair{TextAlignment::Left, "Left"},
                                       std::pair{TextAlignment::Center, "Center"},
                                       std::pair{TextAlignment::Right, "Right"}};
};

/// Which typeface a text is set in: the UI's face, or the bolder display face of titles.
enum class FontFace { Regular, Display };

template <>
struct EnumNames<FontFace> {
    static constexpr std::array values{std::pair{FontFace::Regular, "Regular"},
                                       std::pair{FontFace::Display, "Display"}};
};

class Text : public Component {
public:
    std::string text;
    /// Glyph height in canvas units.
    float fontSize = 32.0f;
    glm::vec4 color{1.0f};
    TextAlignment alignment = TextAlignment::Center;
    /// Thin dark outline for readability over the scene.
    bool outline = true;
    /// Typeface (titles and captions use Display).
    FontFace face = FontFace::Regular;

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace platform
