// Particle drawing. The quad's corners are pushed out along the camera's right and up in the vertex
// shader, so a particle is four floats of position and size and four of colour.
#include "ParticleDrawer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "Shaders.h"
#include "TextureCache.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"

namespace engine::render {
namespace {
const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 p = iCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iCenterSize.w;
    gl_Position = uViewProj * vec4(p, 1.0);
    vUv = aCorner + 0.5;
    vColor = iColor;
}
)";

// A unit quad as a triangle strip.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};

// The world box of a box given in a space that `m` (rotation and translation) maps to the world.
void worldBox(const Mat4& m, const Vec3& min, const Vec3& max, Vec3& center, Vec3& extents) {
    const Vec3 c = (min + max) * 0.5f;
    const Vec3 e = (max - min) * 0.5f;
    center = Vec3(m * Vec4(c, 1.0f));
    extents = glm::abs(Vec3(m[0])) * e.x + glm::abs(Vec3(m[1])) * e.y + glm::abs(Vec3(m[2])) * e.z;
}
}  // namespace

ParticleDrawer::~ParticleDrawer() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (corners_) gl::DeleteBuffers(1, &corners_);
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
}

bool ParticleDrawer::init(std::string& error) {
    if (!shader_.build(kVertex, shaders::kColorFragment, error, "#define TEXTURED\n")) return false;
    uViewProj_ = shader_.uniform("uViewProj");
    uRight_ = shader_.uniform("uRight");
    uUp_ = shader_.uniform("uUp");
    uTexture_ = shader_.uniform("uTexture");
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &corners_);
    gl::GenBuffers(1, &instanceBuffer_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, corners_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 1; i <= 2; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribDivisor(i, 1);
    }
    gl::BindVertexArray(0);
    return true;
}

bool ParticleDrawer::inView(const ParticleSystem& s, const Frustum& planes, Vec3& center) {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    s.bounds(min, max);
    Vec3 extents{0.0f};
    worldBox(s.simulationToWorld(), min, max, center, extents);
    return Camera::boxInFrustum(planes, center, extents);
}

void ParticleDrawer::prepare(const Frustum& planes, const Vec3& eye, const Vec3& forward, FrameStats& stats) {
    draws_.clear();
    for (const ParticleSystem* s : Engine::current().scene().findAll<ParticleSystem>()) {
        if (!s->isActiveAndEnabled() || s->particleCount() == 0) continue;
        Vec3 center{0.0f};
        if (!inView(*s, planes, center)) continue;
        draws_.push_back({s, glm::dot(center - eye, forward), 0, 0});
    }
    std::stable_sort(draws_.begin(), draws_.end(),
                     [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
    upload_.clear();
    for (Draw& d : draws_) {
        gather(d, eye, forward);
        stats.particlesDrawn += static_cast<int>(d.count);
    }
    if (upload_.empty()) return;
    // One upload for the frame, as for the meshes: the software renderer would otherwise wait for a
    // draw still reading the buffer.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                   upload_.data(), GL_STREAM_DRAW);
}

void ParticleDrawer::gather(Draw& d, const Vec3& eye, const Vec3& forward) {
    const ParticleSystem& s = *d.system;
    const Particles& p = s.particles();
    const Mat4 toWorld = s.simulationToWorld();
    const bool local = s.space == ParticleSpace::Local;
    d.first = upload_.size();
    d.count = p.count();
    order_.clear();
    for (size_t i = 0; i < p.count(); ++i) {
        const Vec3 w = local ? Vec3(toWorld * Vec4(p.position[i], 1.0f)) : p.position[i];
        order_.emplace_back(glm::dot(w - eye, forward), static_cast<uint32_t>(i));
    }
    // Alpha-blended particles go far to near so nearer ones cover farther ones; additive ones add up in
    // any order.
    if (s.blend == ParticleBlend::Alpha)
        std::sort(order_.begin(), order_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, i] : order_) {
        const Vec3 w = local ? Vec3(toWorld * Vec4(p.position[i], 1.0f)) : p.position[i];
        const float t = p.age[i] / p.lifetime[i];
        const Color c = s.colorAt(t);
        upload_.push_back({{w.x, w.y, w.z, s.sizeAt(p.size[i], t)}, {c.r, c.g, c.b, c.a}});
    }
}

void ParticleDrawer::setCamera(const Mat4& viewProj, const Vec3& right, const Vec3& up) {
    shader_.use();
    gl::UniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl::Uniform3f(uRight_, right.x, right.y, right.z);
    gl::Uniform3f(uUp_, up.x, up.y, up.z);
    gl::Uniform1i(uTexture_, 0);
}

void ParticleDrawer::draw(size_t first, size_t last, TextureCache& textures, FrameStats& stats) {
    // Systems next to each other in drawing order with one texture and blend are one draw: their
    // particles follow each other in the buffer, in that order.
    for (size_t i = first; i < last;) {
        const ParticleSystem& s = *draws_[i].system;
        size_t end = i + 1;
        while (end < last && draws_[end].system->texture == s.texture && draws_[end].system->blend == s.blend)
            ++end;
        drawRun(s, draws_[i].first, draws_[end - 1].first + draws_[end - 1].count - draws_[i].first, textures,
                stats);
        i = end;
    }
}

void ParticleDrawer::drawRun(const ParticleSystem& look, size_t first, size_t count, TextureCache& textures,
                             FrameStats& stats) {
    if (count == 0) return;
    shader_.use();
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, textures.get(look.texture));
    if (look.blend == ParticleBlend::Additive)
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_CULL_FACE);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // This run of the shared buffer (no base instance in OpenGL 3.3 or ES 3.0).
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const size_t base = first * sizeof(Instance);
    gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + sizeof(float) * 4));
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ++stats.drawCalls;
}

}  // namespace engine::render
