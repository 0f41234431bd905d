// Scene drawing. The meshes that never move are one draw call (StaticMeshes); every other batch is one
// instanced draw call, its per-instance model matrix, colour and lighting switch streamed from one
// buffer, so a level's few hundred meshes cost a handful of calls.
#include "SceneDrawer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "DrawRules.h"
#include "MeshData.h"
#include "Shaders.h"
#include "TextureCache.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine::render {
namespace {
constexpr MeshShape kShapes[] = {MeshShape::Box,      MeshShape::Sphere, MeshShape::Capsule,
                                 MeshShape::Cylinder, MeshShape::Quad,   MeshShape::Plane};

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in float iLit;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
    // Lit per vertex: the software renderer pays per pixel, and the built-in meshes are smooth enough.
    vec3 light = vec3(1.0);
    if (iLit != 0.0) {
        float diffuse = max(dot(normalize(mat3(model) * aNormal), -uLightDir), 0.0);
        light = uAmbient + uLightColor * diffuse;
    }
    vUv = aUv;
    vColor = vec4(iColor.rgb * light, iColor.a);
}
)";

// Merged vertices are already in world space with their normals turned; lit as above, or not, each.
const char* kMergedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aLit;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vec3 light = vec3(1.0);
    if (aLit != 0.0) light = uAmbient + uLightColor * max(dot(aNormal, -uLightDir), 0.0);
    vUv = vec2(0.0);
    vColor = vec4(aColor.rgb * light, aColor.a);
}
)";

// Per-instance attributes run from 3 (the model matrix) to this one (the lighting switch).
constexpr GLuint kLastInstanceAttribute = 8;

void toFloats(const Mat4& m, float* out) {
    std::memcpy(out, glm::value_ptr(m), sizeof(float) * 16);
}
}  // namespace

SceneDrawer::~SceneDrawer() {
    for (auto& pair : meshes_)
        for (GpuMesh& m : pair) {
            if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
            if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
            if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
        }
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
    if (merged_.vao) gl::DeleteVertexArrays(1, &merged_.vao);
    if (merged_.vbo) gl::DeleteBuffers(1, &merged_.vbo);
    if (merged_.ibo) gl::DeleteBuffers(1, &merged_.ibo);
}

bool SceneDrawer::init(std::string& error) {
    if (!buildProgram(programs_[0], kVertex, "", error) ||
        !buildProgram(programs_[1], kVertex, "#define TEXTURED\n", error) ||
        !buildProgram(mergedProgram_, kMergedVertex, "", error) || !particles_.init(error))
        return false;
    gl::GenBuffers(1, &instanceBuffer_);
    buildMerged();
    for (MeshShape shape : kShapes) {
        buildMesh(shape, false);
        if (isRound(shape)) buildMesh(shape, true);
    }
    return true;
}

bool SceneDrawer::buildProgram(Program& p, const char* vertex, const char* defines, std::string& error) {
    if (!p.shader.build(vertex, shaders::kColorFragment, error, defines)) return false;
    p.viewProj = p.shader.uniform("uViewProj");
    p.lightDir = p.shader.uniform("uLightDir");
    p.lightColor = p.shader.uniform("uLightColor");
    p.ambient = p.shader.uniform("uAmbient");
    p.texture = p.shader.uniform("uTexture");
    return true;
}

void SceneDrawer::setFrameUniforms(const Program& p, const Mat4& viewProj, const Vec3& lightDir,
                                   const Vec3& lightColor, const Vec3& ambient) {
    p.shader.use();
    gl::UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl::Uniform3f(p.lightDir, lightDir.x, lightDir.y, lightDir.z);
    gl::Uniform3f(p.lightColor, lightColor.x, lightColor.y, lightColor.z);
    gl::Uniform3f(p.ambient, ambient.x, ambient.y, ambient.z);
    gl::Uniform1i(p.texture, 0);
}

void SceneDrawer::buildMesh(MeshShape shape, bool lowDetail) {
    const MeshData data = MeshData::build(shape, lowDetail);
    GpuMesh& m = meshes_[static_cast<size_t>(shape)][lowDetail ? 1 : 0];
    gl::GenVertexArrays(1, &m.vao);
    gl::GenBuffers(1, &m.vbo);
    gl::GenBuffers(1, &m.ibo);
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Per-instance attributes come from the shared instance buffer.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 3; i <= kLastInstanceAttribute; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribDivisor(i, 1);
    }
    pointInstances(0);
    gl::BindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
}

void SceneDrawer::collect(const Frustum& planes, const Vec3& eye, const Vec3& forward, FrameStats& stats) {
    for (Batch& b : batches_) b.instances.clear();
    // Members that moved or changed are drawn on their own from this frame on.
    statics_.dropChanged();
    for (MeshRenderer* r : Engine::current().scene().findAll<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || r->color.a <= 0.0f || statics_.takes(*r)) continue;
        Vec3 center{0.0f};
        Vec3 extents{0.0f};
        r->worldBounds(center, extents);
        if (!Camera::boxInFrustum(planes, center, extents)) {
            ++stats.meshesCulled;
            continue;
        }
        const bool blended = r->color.a < 1.0f || !r->texture.empty();
        const bool backdrop = !blended && isBackdrop(extents);
        const float depth = glm::dot(center - eye, forward);
        const bool lowDetail = usesLowDetail(r->mesh, extents, depth);
        auto it = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
            return b.mesh == r->mesh && b.blended == blended && b.backdrop == backdrop &&
                   b.lowDetail == lowDetail && b.texture == r->texture;
        });
        if (it == batches_.end()) {
            batches_.push_back({r->mesh, r->texture, blended, backdrop, lowDetail, 0.0f, 0, {}});
            it = batches_.end() - 1;
        }
        Instance inst{};
        toFloats(r->transform().localToWorld(), inst.model);
        inst.color[0] = r->color.r;
        inst.color[1] = r->color.g;
        inst.color[2] = r->color.b;
        inst.color[3] = r->color.a;
        inst.lit = r->lit ? 1.0f : 0.0f;
        it->instances.emplace_back(depth, inst);
        ++stats.meshesDrawn;
    }
    statics_.selectVisible(planes, eye, forward, stats);
    // Batches no longer used this frame are dropped so the list does not grow without bound.
    std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
    for (Batch& b : batches_) {
        // Opaque near to far, so hidden pixels fail the depth test before they are shaded; blended far
        // to near, so they layer correctly.
        if (b.blended)
            std::sort(b.instances.begin(), b.instances.end(),
                      [](const auto& x, const auto& y) { return x.first > y.first; });
        else
            std::sort(b.instances.begin(), b.instances.end(),
                      [](const auto& x, const auto& y) { return x.first < y.first; });
        b.depth = b.instances.front().first;
    }
    // Opaque props first, then the backdrop behind them, then blended batches, the farthest first.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
        if (a.blended != b.blended) return !a.blended;
        if (a.blended) return a.depth > b.depth;
        return !a.backdrop && b.backdrop;
    });
}

void SceneDrawer::uploadInstances() {
    upload_.clear();
    for (Batch& b : batches_) {
        b.first = upload_.size();
        for (const auto& [depth, inst] : b.instances) upload_.push_back(inst);
    }
    // The whole frame's instances in one upload: re-filling a buffer that an earlier draw of the same
    // frame still reads makes the software renderer finish that draw first.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                   upload_.data(), GL_STREAM_DRAW);
}

void SceneDrawer::buildMerged() {
    gl::GenVertexArrays(1, &merged_.vao);
    gl::GenBuffers(1, &merged_.vbo);
    gl::GenBuffers(1, &merged_.ibo);
    gl::BindVertexArray(merged_.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, merged_.vbo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, merged_.ibo);
    const auto attribute = [](GLuint index, GLint size, size_t offset) {
        gl::EnableVertexAttribArray(index);
        gl::VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(MergedVertex)),
                                reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(MergedVertex, position));
    attribute(1, 3, offsetof(MergedVertex, normal));
    attribute(2, 4, offsetof(MergedVertex, color));
    attribute(3, 1, offsetof(MergedVertex, lit));
    gl::BindVertexArray(0);
}

void SceneDrawer::uploadMerged() {
    const std::vector<uint32_t>& indices = statics_.frameIndices();
    if (indices.empty()) return;
    gl::BindVertexArray(merged_.vao);
    if (statics_.takeChanged()) {
        const std::vector<MergedVertex>& vertices = statics_.vertices();
        gl::BindBuffer(GL_ARRAY_BUFFER, merged_.vbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MergedVertex)),
                       vertices.data(), GL_STATIC_DRAW);
    }
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                   indices.data(), GL_STREAM_DRAW);
    gl::BindVertexArray(0);
}

void SceneDrawer::drawMerged(FrameStats& stats) {
    const auto count = static_cast<GLsizei>(statics_.frameIndices().size());
    if (count == 0) return;
    mergedProgram_.shader.use();
    gl::Enable(GL_CULL_FACE);
    gl::BindVertexArray(merged_.vao);
    gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    gl::Flush();
}

void SceneDrawer::pointInstances(size_t first) {
    // The model matrix's four columns, the colour and the lighting switch, from instance `first` on (no
    // base instance in OpenGL 3.3 or ES 3.0).
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const size_t base = first * sizeof(Instance);
    for (GLuint i = 0; i < 5; ++i)
        gl::VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(base + sizeof(float) * 4 * i));
    gl::VertexAttribPointer(kLastInstanceAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, lit)));
}

void SceneDrawer::drawBatch(const Batch& batch, TextureCache& textures, FrameStats& stats) {
    const Program& program = programs_[batch.texture.empty() ? 0 : 1];
    program.shader.use();
    if (!batch.texture.empty()) {
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, textures.get(batch.texture));
    }
    // Closed meshes show only their outside; quads and planes are seen from both sides.
    if (batch.mesh == MeshShape::Quad || batch.mesh == MeshShape::Plane)
        gl::Disable(GL_CULL_FACE);
    else
        gl::Enable(GL_CULL_FACE);
    const GpuMesh& m = mesh(batch.mesh, batch.lowDetail);
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    pointInstances(batch.first);
    gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(batch.instances.size()));
    ++stats.drawCalls;
}

void SceneDrawer::draw(TextureCache& textures, FrameStats& stats) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Mat4 viewProj = camera->viewProjection();
    const Transform& eye = camera->transform();
    const Frustum planes = camera->frustumPlanes();
    collect(planes, eye.position(), eye.forward(), stats);
    particles_.prepare(planes, eye.position(), eye.forward(), stats);
    if (batches_.empty() && statics_.frameIndices().empty() && particles_.count() == 0) return;

    Vec3 lightDir = glm::normalize(Vec3(0.3f, -1.0f, 0.5f));
    Vec3 lightColor(1.0f, 0.96f, 0.9f);
    Vec3 ambient(0.35f, 0.38f, 0.45f);
    if (const Light* light = Light::main()) {
        lightDir = light->direction();
        lightColor = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        ambient = Vec3(light->ambient.r, light->ambient.g, light->ambient.b);
    }
    uploadInstances();
    uploadMerged();
    for (const Program& p : programs_) setFrameUniforms(p, viewProj, lightDir, lightColor, ambient);
    setFrameUniforms(mergedProgram_, viewProj, lightDir, lightColor, ambient);
    particles_.setCamera(viewProj, eye.right(), eye.up());
    // Outward faces are counter-clockwise about their normal in a right-handed reading of the numbers;
    // through the left-handed view they reach the screen clockwise.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    // The merged meshes go after the instanced props and before the instanced backdrop: they hold
    // props and backdrop in that order.
    bool mergedDrawn = false;
    for (const Batch& b : batches_) {
        if (b.blended) break;
        if (b.backdrop && !std::exchange(mergedDrawn, true)) drawMerged(stats);
        drawBatch(b, textures, stats);
        // Hands each opaque batch to the driver at once: the software renderer's threads start filling
        // its pixels while this thread prepares the next batch, instead of all waiting for the end.
        gl::Flush();
    }
    if (!mergedDrawn) drawMerged(stats);
    drawBlended(textures, stats);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(0);
}

void SceneDrawer::drawBlended(TextureCache& textures, FrameStats& stats) {
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces test against depth but do not write it, so they never hide each other.
    gl::DepthMask(GL_FALSE);
    // Blended batches and particle systems are each sorted far to near; merged, they layer correctly.
    size_t next = 0;
    for (const Batch& b : batches_) {
        if (!b.blended) continue;
        size_t end = next;
        while (end < particles_.count() && particles_.depth(end) > b.depth) ++end;
        particles_.draw(std::exchange(next, end), end, textures, stats);
        drawBatch(b, textures, stats);
    }
    particles_.draw(next, particles_.count(), textures, stats);
}

}  // namespace engine::render
