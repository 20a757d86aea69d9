#pragma once
// The water stream's mesh: a cross-section outline swept along the stream's centre line,
// scaled by a width curve and an optional wobble. Each piece of the centre line becomes a
// straight tube section turned to its own direction, made of one quad (four unshared vertices,
// flat normal) per outline edge. The object sits at the world origin, so mesh coordinates are
// world coordinates. The mesh and every buffer are kept between rebuilds: once the stream has
// reached its longest, a rebuild allocates nothing.
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/FloatCurve.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PolygonOutline.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace emberhold {

class Stroke : public platform::Component {
public:
    /// Cross-section outline; its points and its object's local scale are read by Init.
    platform::Ref<platform::PolygonOutline> polygon;
    /// Width factor along the stream, over [0, 1]; 1 everywhere unless configured.
    platform::FloatCurve curve = platform::FloatCurve::Constant(1.0f);
    /// Amplitude of the width wobble; 0 or less turns it off.
    float noiseScale = 0.0f;
    /// How fast the wobble changes from one centre point to the next.
    float noiseFrequence = 0.1f;

    /// A stroke with the defaults above.
    Stroke() = default;
    /// Copies the configuration; the copy builds its own profile and mesh when it wakes.
    Stroke(const Stroke& other);

    /// Makes the mesh, finds the MeshRenderer that shows it and builds the profile from
    /// `polygon` (runs when the object wakes).
    void Init();
    /// Rebuilds the mesh along `points` (world, m); with fewer than 2 points or profile points
    /// the mesh keeps its previous contents.
    void CreateMesh(std::span<const glm::vec3> points);
    /// `localPos` scaled component-wise by `scale`, turned by `rotation`, moved by `position`.
    static glm::vec3 TransformPoint(const glm::vec3& position, const glm::quat& rotation,
                                    const glm::vec3& scale, const glm::vec3& localPos);

    /// The centre line of the last CreateMesh call.
    const std::vector<glm::vec3>& Points() const { return points_; }
    /// The cross-section profile: the outline's points scaled, in reversed order.
    const std::vector<glm::vec3>& Segments() const { return segments_; }
    /// The stream's mesh (null before Init).
    const std::shared_ptr<platform::Mesh>& GetMesh() const { return mesh_; }

    void Awake() override;

    static void Reflect(platform::TypeBuilder<Stroke>& t);

private:
    void BuildPiece(std::span<const glm::vec3> points, size_t i, glm::vec3& scale0);

    std::vector<glm::vec3> points_;
    std::vector<glm::vec3> segments_;
    std::shared_ptr<platform::Mesh> mesh_;
    platform::Ref<platform::MeshRenderer> meshHolder_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<uint32_t> triangles_;
    std::vector<glm::vec3> nearRing_;  // scratch: one piece's profile at its two ends
    std::vector<glm::vec3> farRing_;
};

}  // namespace emberhold
