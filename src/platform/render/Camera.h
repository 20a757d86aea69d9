#pragma once
// A perspective camera looking along its object's +Z with +Y up. The view matrix is
// left-handed (view space +Z points forward, like the world), and the projection maps the
// clip planes to OpenGL's depth range. Screen points are pixels of the engine's screen (or of
// the camera's target texture) with the origin at the bottom left.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Ray.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

/// What the camera draws behind the scene before drawing it.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array values{std::pair{CameraClearFlags::Skybox, "Skybox"},
                                       std::pair{CameraClearFlags::SolidColor, "SolidColor"},
                                       std::pair{CameraClearFlags::Depth, "Depth"},
                                       std::pair{CameraClearFlags::Nothing, "Nothing"}};
};

/// Whether the camera also renders a depth texture for effects that read scene depth.
enum class DepthTextureMode { None, Depth };

template <>
struct EnumNames<DepthTextureMode> {
    static constexpr std::array values{std::pair{DepthTextureMode::None, "None"},
                                       std::pair{DepthTextureMode::Depth, "Depth"}};
};

class Camera : public Component {
public:
    /// Tag that marks the main camera.
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    /// Largest side of a target texture (pixels); every OpenGL ES 3.0 device has it.
    static constexpr int MAX_TARGET_SIDE = 2048;

    /// Vertical field of view (degrees).
    float fieldOfView = 60.0f;
    /// Distance of the near clip plane (m).
    float nearClip = 0.3f;
    /// Distance of the far clip plane (m).
    float farClip = 1000.0f;
    /// What is drawn behind the scene.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// Clear colour for SolidColor (RGBA 0..1).
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Whether a depth texture is rendered too.
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    /// Name of a texture the camera draws into instead of the screen ("Targets/ShopPreview");
    /// a UI image shows it by that sprite name. Empty: the camera draws onto the screen.
    std::string targetTexture;
    /// Size of the target texture (pixels), each side within 1..MAX_TARGET_SIDE.
    glm::vec2 targetSize{256.0f, 256.0f};

    /// A component with the defaults above.
    Camera() = default;
    /// Copies the settings; a copy is listed once it is enabled.
    Camera(const Camera&) = default;
    /// Leaves the list of cameras.
    ~Camera() override;

    /// The first enabled screen camera tagged MainCamera, else the first enabled screen camera,
    /// else null; a camera drawing into a texture is never the main one.
    static Camera* Main();
    /// Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& All();

    /// True when the camera draws into `targetTexture` rather than onto the screen.
    bool DrawsIntoTexture() const { return !targetTexture.empty(); }
    /// `targetSize` rounded and held within 1..MAX_TARGET_SIDE (pixels).
    glm::ivec2 TargetSize() const;
    /// Width over height of what the camera draws onto: its target texture or the screen.
    float Aspect() const;
    /// World to view space; view space looks along +Z (left-handed).
    glm::mat4 ViewMatrix() const;
    /// View space to OpenGL clip space for a screen of `aspect` (width / height).
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// Pixels from the bottom left of the screen; z is the depth in front of the camera (m),
    /// negative for points behind it.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The ray from the near plane through `pixels` (bottom-left origin).
    Ray ScreenPointToRay(const glm::vec2& pixels) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t);

private:
    glm::vec2 ScreenSize() const;
};

}  // namespace platform
