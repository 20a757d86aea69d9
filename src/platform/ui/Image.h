#pragma once
// A coloured or textured rectangle; the fill amount crops it horizontally or radially. A sliced
// image keeps its sprite's corners at a fixed size and stretches only the middle, over a soft
// drop shadow.
#include <array>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::array values{
        std::pair{FillMethod::None, "None"}, std::pair{FillMethod::Horizontal, "Horizontal"},
        std::pair{FillMethod::Vertical, "Vertical"}, std::pair{FillMethod::Radial360, "Radial360"}};
};

class Image : public Component {
public:
    /// Tint (RGBA 0..1).
    glm::vec4 color{1.0f};
    /// Sprite resource path ("Sprites/DJ"); empty draws a solid rectangle.
    std::string sprite;
    /// Sprite shown instead while a button on this object or above is held; empty keeps
    /// `sprite`.
    std::string pressedSprite;
    /// How much of the image shows, 0..1, along `fillMethod`.
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::None;
    /// Size (canvas units) the sprite's corners keep, each the outer quarter of the sprite; 0
    /// stretches the whole sprite. Sliced images ignore the fill.
    float sliceBorder = 0.0f;
    /// Takes part in touch hit tests (a full-screen image shields what lies below).
    bool raycastTarget = true;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Image>& t);
};

}  // namespace platform
