/*
 * Sweeps a cross-section along a line of points and turns it into a tube mesh. Init has to come
 * first, as it creates the mesh and fills segments_, the profile that also sizes the two rings.
 * CreateMesh then sizes the buffers for the whole stream, has BuildPiece write each section into
 * its own slice, and uploads the result. The end width of one section is carried into the next
 * through scale0.
 */
#include "player/Stroke.h"

#include <algorithm>

#include "platform/diagnostics/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Noise.h"
#include "platform/time/Time.h"

using namespace platform;

namespace emberhold {
namespace {

// Unit vector, or zero for vectors too short to have a direction.
glm::vec3 Normalized(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

}  // namespace

// The mesh pointer is not copied: two strokes sharing one mesh would overwrite each other's shape.
Stroke::Stroke(const Stroke& other)
    : Component(other),
      polygon(other.polygon),
      curve(other.curve),
      noiseScale(other.noiseScale),
      noiseFrequence(other.noiseFrequence) {}

void Stroke::Awake() {
    Init();
}

void Stroke::Init() {
    // A repeated Init keeps the existing mesh, so pointers handed out by GetMesh still refer to
    // the one being filled.
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    meshHolder_ = GetComponent<MeshRenderer>();
    if (meshHolder_) {
        meshHolder_->SetMesh(mesh_);
    } else {
        Log::Warn("{}: Stroke has no MeshRenderer; the stream is built but not shown",
                  Owner().Path());
    }
    // Emptied before the polygon check, so a missing outline leaves no old profile behind and
    // CreateMesh returns early.
    segments_.clear();
    nearRing_.clear();
    farRing_.clear();
    if (!polygon) {
        Log::Warn("{}: Stroke.polygon is not set; the stream has no cross-section", Owner().Path());
        return;
    }
    const glm::vec3 scale = polygon->GetTransform().LocalScale();
    // The profile lies flat in local XY, because BuildPiece turns local Z along the stream.
    for (const glm::vec2& p : polygon->points) segments_.push_back(glm::vec3(p, 0.0f) * scale);
    // the order decides which side of the triangles faces outward
    std::reverse(segments_.begin(), segments_.end());
    nearRing_.resize(segments_.size());
    farRing_.resize(segments_.size());
}

glm::vec3 Stroke::TransformPoint(const glm::vec3& position, const glm::quat& rotation,
                                 const glm::vec3& scale, const glm::vec3& localPos) {
    // Scaling comes before turning, so it acts along the profile's own axes and not the world's.
    return position + rotation * (localPos * scale);
}

void Stroke::CreateMesh(std::span<const glm::vec3> points) {
    // A caller may pass Points() back in, and a vector must not be assigned from its own elements.
    if (points.data() != points_.data()) points_.assign(points.begin(), points.end());
    const size_t n = points.size();
    const size_t m = segments_.size();
    if (n < 2 || m < 2 || !mesh_) return;
    // Three centre points and a profile of 4 give 8 quads, so 32 vertices and 48 indices.
    const size_t quads = (n - 1) * m;
    vertices_.resize(4 * quads);
    normals_.resize(4 * quads);
    uvs_.resize(4 * quads);
    triangles_.resize(6 * quads);
    glm::vec3 scale0(curve.Evaluate(0.0f));
    for (size_t i = 0; i + 1 < n; ++i) BuildPiece(points, i, scale0);
    // Cleared first, so old triangles cannot refer to vertices that a shorter stream no longer
    // has.
    mesh_->Clear();
    mesh_->SetVertices(vertices_);
    mesh_->SetTriangles(triangles_);
    mesh_->SetNormals(normals_);
    mesh_->SetUVs(uvs_);
}

// One straight tube section from points[i] to points[i + 1]; `scale0` is its near-end width
// on entry and its far-end width on return, so the width runs on without a jump.
void Stroke::BuildPiece(std::span<const glm::vec3> points, size_t i, glm::vec3& scale0) {
    const size_t n = points.size();
    const size_t m = segments_.size();
    const glm::vec3 forward = points[i + 1] - points[i];
    const glm::quat rotation = Transform::LookRotation(forward, glm::vec3(0.0f, 1.0f, 0.0f));
    // This is the width at the far end: with 5 points, the four sections take the curve at 0, 0.2,
    // 0.4 and 0.6.
    const float width = curve.Evaluate(static_cast<float>(i) / static_cast<float>(n));
    float wobble = 1.0f;
    if (noiseScale > 0.0f) {
        // Time and the piece index both shift the sample, so the wobble drifts along the stream.
        const float x =
            static_cast<float>(Time::GameTime()) + noiseFrequence * static_cast<float>(i);
        wobble = 1.0f + noiseScale * Noise::Perlin(x, 0.0f);
    }
    const glm::vec3 scale1(width * wobble);
    const float v0 = static_cast<float>(i) / static_cast<float>(n - 1);
    const float v1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    // Quad k uses ring points k and k + 1 at both ends: place each ring point once.
    for (size_t k = 0; k < m; ++k) {
        nearRing_[k] = TransformPoint(points[i], rotation, scale0, segments_[k]);
        farRing_[k] = TransformPoint(points[i + 1], rotation, scale1, segments_[k]);
    }
    const glm::vec3 along = Normalized(forward);
    for (size_t k = 0; k < m; ++k) {
        // Wraps round to close the tube: with 4 profile points, edge 3 joins point 3 to point 0.
        const size_t next = (k + 1) % m;
        // Section i owns quads i * m up to i * m + m - 1. With m = 4, i = 1 and k = 2, q is 6, so
        // its vertices start at 24 and its indices at 36.
        const size_t q = i * m + k;
        const auto b = static_cast<uint32_t>(4 * q);
        vertices_[b] = nearRing_[k];
        vertices_[b + 1] = farRing_[k];
        vertices_[b + 2] = farRing_[next];
        vertices_[b + 3] = nearRing_[next];
        const float u0 = static_cast<float>(k) / static_cast<float>(m);
        const float u1 = static_cast<float>(k + 1) / static_cast<float>(m);  // last reaches 1
        uvs_[b] = {u0, v0};
        uvs_[b + 1] = {u0, v1};
        uvs_[b + 2] = {u1, v1};
        uvs_[b + 3] = {u1, v0};
        // Coinciding points make Normalized return zero, so the normal becomes zero and not NaN.
        const glm::vec3 normal = glm::cross(along, Normalized(nearRing_[next] - nearRing_[k]));
        normals_[b] = normals_[b + 1] = normals_[b + 2] = normals_[b + 3] = normal;
        uint32_t* tri = triangles_.data() + 6 * q;
        tri[0] = b;
        tri[1] = b + 1;
        tri[2] = b + 2;
        tri[3] = b;
        tri[4] = b + 2;
        tri[5] = b + 3;
    }
    scale0 = scale1;
}

void Stroke::Reflect(TypeBuilder<Stroke>& t) {
    t.Field("polygon", &Stroke::polygon)
        .Field("curve", &Stroke::curve)
        .Field("noiseScale", &Stroke::noiseScale)
        .Field("noiseFrequence", &Stroke::noiseFrequence);
}

}  // namespace emberhold
