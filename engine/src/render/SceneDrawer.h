// Draws the 3D scene: the meshes that never move merged per material (StaticMeshes), every other
// visible MeshRenderer grouped by mesh and texture into instanced batches, opaque ones first,
// then blended ones (fades, blob shadows) and particle systems back to front.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Gl.h"
#include "ParticleDrawer.h"
#include "ShaderProgram.h"
#include "StaticMeshes.h"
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
        /// 1 lit by the light, 0 drawn in its own colour.
        float lit;
    };
    struct Batch {
        MeshShape mesh = MeshShape::Box;
        std::string texture;
        bool blended = false;
        /// Floors and walls: opaque and large, drawn after the other opaque batches.
        bool backdrop = false;
        /// Small on screen: the round shapes' low-detail mesh.
        bool lowDetail = false;
        float depth = 0.0f;
        /// Index of its first instance in the frame's instance buffer.
        size_t first = 0;
        std::vector<std::pair<float, Instance>> instances;
    };

    void buildMesh(MeshShape shape, bool lowDetail);
    [[nodiscard]] const GpuMesh& mesh(MeshShape shape, bool lowDetail) const {
        return meshes_[static_cast<size_t>(shape)][lowDetail ? 1 : 0];
    }
    void collect(const Frustum& planes, const Vec3& eye, const Vec3& forward, FrameStats& stats);
    void uploadInstances();
    void uploadMerged();
    void pointInstances(size_t first);
    void drawBatch(const Batch& batch, TextureCache& textures, FrameStats& stats);
    void drawMerged(FrameStats& stats);
    void drawBlended(TextureCache& textures, FrameStats& stats);

    // One program without texture sampling (most meshes) and one with it (blob shadows, textures).
    struct Program {
        ShaderProgram shader;
        GLint viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, texture = -1;
    };
    bool buildProgram(Program& p, const char* vertex, const char* defines, std::string& error);
    void setFrameUniforms(const Program& p, const Mat4& viewProj, const Vec3& lightDir,
                          const Vec3& lightColor, const Vec3& ambient);

    // The merged meshes' buffers: their vertices, uploaded when they change, and the frame's indices.
    struct GpuMerged {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
    };
    void buildMerged();

    std::array<Program, 2> programs_;
    // The merged meshes come in world space with a colour per vertex.
    Program mergedProgram_;
    StaticMeshes statics_;
    GpuMerged merged_;
    // One pair (full and low detail) per MeshShape, indexed by it.
    std::array<std::array<GpuMesh, 2>, static_cast<size_t>(MeshShape::Plane) + 1> meshes_{};
    GLuint instanceBuffer_ = 0;
    std::vector<Batch> batches_;
    std::vector<Instance> upload_;
    ParticleDrawer particles_;
};

}  // namespace engine::render
