#pragma once
// Shows a mesh with a material at its object's transform: either a shared primitive or a mesh
// built in code (the water stream), which the renderer holds but may share with its builder.
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

class MeshRenderer : public Component {
public:
    /// How the mesh is turned when drawn.
    enum class Facing {
        /// By its object's rotation.
        Object,
        /// Like the camera that draws it (a billboard), keeping its position and scale.
        Camera
    };

    /// A component with the defaults above.
    MeshRenderer() = default;
    /// Copies the settings; a copy is listed once it is enabled.
    MeshRenderer(const MeshRenderer&) = default;
    /// Leaves the list of renderers.
    ~MeshRenderer() override;
    /// The primitive shown while no code-built mesh is set.
    PrimitiveType primitive = PrimitiveType::Box;
    /// Colour, texture and blending.
    Material material;
    /// See Facing.
    Facing facing = Facing::Object;

    /// Shows `mesh` instead of the primitive (null: back to the primitive).
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The mesh to draw: the code-built one, else the primitive's (empty for None).
    const Mesh& GetMesh() const;
    /// True while a code-built mesh is set.
    bool HasCustomMesh() const { return mesh_ != nullptr; }
    /// Local-to-world matrix to draw with, for a camera whose right and up axes (world, unit)
    /// are given.
    glm::mat4 DrawMatrix(const glm::vec3& cameraRight, const glm::vec3& cameraUp) const;

    /// Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    std::shared_ptr<const Mesh> mesh_;
};

template <>
struct EnumNames<MeshRenderer::Facing> {
    static constexpr std::array values{std::pair{MeshRenderer::Facing::Object, "Object"},
                                       std::pair{MeshRenderer::Facing::Camera, "Camera"}};
};

}  // namespace platform
