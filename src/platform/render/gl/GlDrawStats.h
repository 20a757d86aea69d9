#pragma once
// Counters of one drawn frame, for the developer overlay and the drawing benchmark.

namespace platform {

struct GlDrawStats {
    /// Draw calls issued (instanced batches count once).
    int drawCalls = 0;
    /// Mesh renderers drawn after culling.
    int meshes = 0;
    /// Mesh vertices sent, instances counted (the vertex shading the GPU does).
    long vertices = 0;
    /// Particles drawn.
    int particles = 0;
    /// UI quads drawn (glyphs included).
    int uiQuads = 0;
    /// Bytes sent to GPU buffers this frame (instances, particles, UI quads, rebuilt meshes).
    long bytesUploaded = 0;
    /// CPU time spent issuing the frame (ms).
    double cpuMilliseconds = 0.0;
};

}  // namespace platform
