// Particle systems drawn off-screen: one draw call per system in view, none for one out of view or
// disabled, and the particles' colours on the pixels, layered with the other blended draws by depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <unistd.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct ParticleDrawer : ::testing::Test {
    testing_support::TestWorld world;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        std::string error;
        auto r = Renderer::create({.offscreen = true, .drawEveryFrame = false}, error);
        ASSERT_TRUE(r) << "no off-screen GL context: " << error;
        renderer = r.get();
        world.engine().setRender(std::move(r));
        Entity& e = world.entity("Camera");
        e.setTag("MainCamera");
        e.transform().setPosition(Vec3(0.0f, 0.0f, -10.0f));
        camera = &e.add<Camera>();
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    }

    // One still particle of a size and colour, at a place.
    ParticleSystem& dot(Vec3 at, float size, Color color, ParticleBlend blend = ParticleBlend::Alpha) {
        ParticleSystem& s = world.spawnWith<ParticleSystem>("Dot");
        s.transform().setPosition(at);
        s.speedMin = s.speedMax = 0.0f;
        s.lifetimeMin = s.lifetimeMax = 100.0f;
        s.sizeMin = s.sizeMax = size;
        s.color = color;
        s.blend = blend;
        s.texture = "";
        s.bursts = {{0.0f, 1}};
        return s;
    }

    // The pixel under a world point of a 1280×720 picture whose rows run top-down.
    [[nodiscard]] glm::ivec3 pixelAt(const std::vector<unsigned char>& rgba, const Vec3& world) const {
        const Vec3 p = camera->worldToScreenPoint(world);
        const size_t i =
            (static_cast<size_t>(719 - static_cast<int>(p.y)) * 1280 + static_cast<size_t>(p.x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    // The frame as the screenshot writes it.
    std::vector<unsigned char> readFrame() {
        const std::string png = (std::filesystem::temp_directory_path() /
                                 ("knockabout-particles-" + std::to_string(::getpid()) + ".png"))
                                    .string();
        std::vector<unsigned char> rgba;
        if (!renderer->saveScreenshot(png)) return rgba;
        int w = 0;
        int h = 0;
        int channels = 0;
        std::ifstream in(png, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (unsigned char* data =
                stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()), &w, &h, &channels, 4)) {
            rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
            stbi_image_free(data);
        }
        std::filesystem::remove(png);
        return rgba;
    }
};

}  // namespace

TEST_F(ParticleDrawer, OneDrawCallPerSystemInView) {
    ParticleSystem& many = world.spawnWith<ParticleSystem>("Many");
    many.bursts = {{0.0f, 500}};
    many.coneAngle = 180.0f;
    many.lifetimeMin = many.lifetimeMax = 100.0f;
    dot(Vec3(2.0f, 0.0f, 0.0f), 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, ParticleBlend::Additive);
    dot(Vec3(0.0f, 0.0f, -20.0f), 1.0f, {1.0f, 1.0f, 1.0f, 1.0f});  // behind the camera
    dot(Vec3(-2.0f, 0.0f, 0.0f), 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}).setEnabled(false);
    world.step();
    renderer->drawFrame();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
    EXPECT_EQ(renderer->lastFrame().particlesDrawn, 501);
}

TEST_F(ParticleDrawer, ColoursLandOnThePixelsLayeredByDepth) {
    // A red dot behind a half-transparent white quad, and a green dot in front of it.
    dot(Vec3(-1.0f, 0.0f, 1.0f), 1.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    Entity& glass = world.entity("Glass");
    glass.transform().setLocalScale(Vec3(6.0f));
    MeshRenderer& quad = glass.add<MeshRenderer>();
    quad.mesh = MeshShape::Quad;
    quad.color = {1.0f, 1.0f, 1.0f, 0.5f};
    quad.lit = false;
    dot(Vec3(1.0f, 0.0f, -1.0f), 1.0f, {0.0f, 1.0f, 0.0f, 1.0f});
    // An additive dot adds to what is behind it.
    dot(Vec3(0.0f, 2.0f, -1.0f), 1.0f, {0.0f, 0.0f, 0.5f, 1.0f}, ParticleBlend::Additive);
    world.step();
    const std::vector<unsigned char> rgba = readFrame();
    ASSERT_EQ(rgba.size(), 1280u * 720u * 4u);
    const auto near = [](glm::ivec3 got, glm::ivec3 want) {
        return glm::all(glm::lessThanEqual(glm::abs(got - want), glm::ivec3(4)));
    };
    EXPECT_TRUE(near(pixelAt(rgba, Vec3(-1.0f, 0.0f, 1.0f)), {255, 128, 128}))
        << "red seen through the glass";
    EXPECT_TRUE(near(pixelAt(rgba, Vec3(1.0f, 0.0f, -1.0f)), {0, 255, 0})) << "green in front";
    EXPECT_TRUE(near(pixelAt(rgba, Vec3(0.0f, 2.0f, -1.0f)), {128, 128, 255})) << "blue added to the glass";
}
