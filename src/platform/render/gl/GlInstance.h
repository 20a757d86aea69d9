#pragma once
// Per-instance data of an instanced mesh draw: one entry per renderer in a batch of renderers
// that share a mesh.
#include <cstddef>

#include <glm/glm.hpp>

namespace platform {

struct GlInstance {
    /// Local to world matrix.
    glm::mat4 model{1.0f};
    /// Material colour, premultiplied by its alpha.
    glm::vec4 color{1.0f};
    /// Uv offset in xy, world tiling (m per repeat, 0: none) in z, material atlas cell in w.
    glm::vec4 uvOffset{0.0f};

    /// Points attributes 4..9 at instances in the bound array buffer from byte `offset` on.
    static void Bind(size_t offset);
};

}  // namespace platform
