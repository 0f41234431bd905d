// Draws particle systems as camera-facing quads: one instanced draw call per system, or per run of
// systems drawn one after the other with the same look, every system's particles uploaded in one buffer
// per frame. The scene drawer decides when each system is drawn among
// its blended batches.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Gl.h"
#include "ShaderProgram.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class TextureCache;

class ParticleDrawer {
public:
    ParticleDrawer() = default;
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    /// Builds the shader and buffers; false, with `error` set, on failure.
    bool init(std::string& error);
    /// Finds the systems with live particles in view, far to near, and uploads their particles.
    void prepare(const Frustum& planes, const Vec3& eye, const Vec3& forward, FrameStats& stats);
    /// Number of systems to draw this frame.
    [[nodiscard]] size_t count() const { return draws_.size(); }
    /// Distance of system `i` in front of the camera (its box's centre).
    [[nodiscard]] float depth(size_t i) const { return draws_[i].depth; }
    /// Sets the camera for this frame's draws.
    void setCamera(const Mat4& viewProj, const Vec3& right, const Vec3& up);
    /// Draws systems `first` up to `last` (blending on, depth writes off, as for every blended draw).
    void draw(size_t first, size_t last, TextureCache& textures, FrameStats& stats);

private:
    /// One particle as the vertex shader reads it.
    struct Instance {
        /// World position and size.
        float center[4] = {};
        float color[4] = {};
    };
    /// One system's draw this frame.
    struct Draw {
        const ParticleSystem* system = nullptr;
        /// Distance of its box's centre in front of the camera.
        float depth = 0.0f;
        /// Its run of the frame's instance buffer.
        size_t first = 0;
        size_t count = 0;
    };

    void drawRun(const ParticleSystem& look, size_t first, size_t count, TextureCache& textures,
                 FrameStats& stats);
    [[nodiscard]] static bool inView(const ParticleSystem& s, const Frustum& planes, Vec3& center);
    void gather(Draw& d, const Vec3& eye, const Vec3& forward);

    ShaderProgram shader_;
    // Uniform locations.
    GLint uViewProj_ = -1, uRight_ = -1, uUp_ = -1, uTexture_ = -1;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    GLuint instanceBuffer_ = 0;
    std::vector<Draw> draws_;
    std::vector<Instance> upload_;
    /// Depth and index of each particle of the system being gathered, for sorting.
    std::vector<std::pair<float, uint32_t>> order_;
};

}  // namespace engine::render
