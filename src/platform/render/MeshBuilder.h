#pragma once
// Procedural primitives, centred on the local origin, with smooth normals on curved surfaces,
// flat normals on faces and uvs in 0..1. Default sizes are the usual unit primitives: a 1 m
// box, a sphere of 1 m diameter, a 2 m capsule and cylinder of 0.5 m radius, a 1 m cone and a
// 10 m square ground plane facing +Y.
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"
#include "platform/scene/FieldCodec.h"

namespace platform {

/// The shapes a MeshRenderer can show without a code-built mesh (None: show nothing).
enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Cone, Plane };

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::array values{std::pair{PrimitiveType::None, "None"},
                                       std::pair{PrimitiveType::Box, "Box"},
                                       std::pair{PrimitiveType::Sphere, "Sphere"},
                                       std::pair{PrimitiveType::Capsule, "Capsule"},
                                       std::pair{PrimitiveType::Cylinder, "Cylinder"},
                                       std::pair{PrimitiveType::Cone, "Cone"},
                                       std::pair{PrimitiveType::Plane, "Plane"}};
};

class MeshBuilder {
public:
    /// A box of `size` (m) with four vertices per face.
    static Mesh Box(glm::vec3 size = glm::vec3(1.0f));
    /// A latitude-longitude sphere of `radius` (m).
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// A capsule along Y of total `height` (m, at least 2 × radius) with hemispherical ends.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                        int ringsPerCap = 8);
    /// A closed cylinder along Y.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    /// A closed cone along Y with its tip up.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// A flat XZ grid of `width` × `depth` (m) facing +Y, `subdivisions` quads a side.
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);

    /// The shared default mesh of `type`, built once; an empty mesh for None.
    static const Mesh& Primitive(PrimitiveType type);
    /// The shared mesh of `type` with half the segments (Primitive's for a box, plane or none),
    /// for draws too small on screen to show the difference and for shadows.
    static const Mesh& CoarsePrimitive(PrimitiveType type);
};

}  // namespace platform
