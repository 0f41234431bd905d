// Draws the 3D scene: every visible MeshRenderer, grouped by mesh, texture and lighting into instanced
// batches, opaque ones first, then blended ones (fades, blob shadows) back to front.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Gl.h"
#include "ShaderProgram.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class TextureCache;

class SceneDrawer {
public:
    SceneDrawer() = default;
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    /// Builds the meshes and the shader; false, with `error` set, on failure.
    bool init(std::string& error);
    /// Draws the scene of the live engine from its main camera, adding to `stats`.
    void draw(TextureCache& textures, FrameStats& stats);

private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Instance {
        float model[16];
        float color[4];
    };
    struct Batch {
        MeshShape mesh = MeshShape::Box;
        std::string texture;
        bool lit = true;
        bool blended = false;
        float depth = 0.0f;
        std::vector<std::pair<float, Instance>> instances;
    };

    void buildMesh(MeshShape shape);
    void collect(const Frustum& planes, const Vec3& eye, const Vec3& forward, FrameStats& stats);
    void drawBatch(const Batch& batch, TextureCache& textures, FrameStats& stats);

    ShaderProgram shader_;
    std::array<GpuMesh, 5> meshes_{};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLint uViewProj_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uLit_ = -1, uTexture_ = -1;
    std::vector<Batch> batches_;
    std::vector<Instance> upload_;
};

}  // namespace engine::render
