// An off-screen frame of a small scene, written to PNG and read back: the clear colour, an unlit box,
// a blended blob shadow, UI quads and text must land on the pixels they should.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "support/Png.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

using testing_support::Picture;
using testing_support::readPng;

void expectNear(glm::ivec3 got, glm::ivec3 want, const char* what, int tolerance = 3) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << what << ": red " << got.r << " want " << want.r;
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << what << ": green " << got.g << " want " << want.g;
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << what << ": blue " << got.b << " want " << want.b;
}

// The file's one suite; its name hides engine::Renderer here, so that is written in full.
struct Renderer : ::testing::Test {
    testing_support::TestWorld world;
    engine::Renderer* renderer = nullptr;
    std::string png =
        (std::filesystem::temp_directory_path() / ("knockabout-frame-" + std::to_string(::getpid()) + ".png"))
            .string();

    void SetUp() override {
        std::string error;
        auto r = engine::Renderer::create({.offscreen = true, .drawEveryFrame = false}, error);
        ASSERT_TRUE(r) << "no off-screen GL context: " << error;
        renderer = r.get();
        world.engine().setRender(std::move(r));
    }
    void TearDown() override { std::filesystem::remove(png); }

    MeshRenderer& mesh(MeshShape shape, Vec3 position, Vec3 scale, Color color) {
        Entity& e = world.entity("Mesh");
        e.transform().setPosition(position);
        e.transform().setLocalScale(scale);
        MeshRenderer& m = e.add<MeshRenderer>();
        m.mesh = shape;
        m.color = color;
        m.lit = false;
        return m;
    }
};

TEST_F(Renderer, SceneAndUiLandOnTheExpectedPixels) {
    Entity& camEntity = world.entity("Camera");
    camEntity.setTag("MainCamera");
    camEntity.transform().setPosition(Vec3(0, 0, -10));
    Camera& cam = camEntity.add<Camera>();
    cam.backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};

    // A green box in the middle, and a box half hidden behind it must not show through.
    mesh(MeshShape::Box, Vec3(0, 0, 0), Vec3(2), {0.0f, 1.0f, 0.0f, 1.0f});
    mesh(MeshShape::Box, Vec3(0, 0, 3), Vec3(2.5f), {1.0f, 1.0f, 0.0f, 1.0f});
    // A blended white quad facing the camera, half transparent, off to the left (world −x is screen left).
    mesh(MeshShape::Quad, Vec3(-4, 0, 0), Vec3(2), {1.0f, 1.0f, 1.0f, 0.5f});
    // A disabled renderer draws nothing.
    mesh(MeshShape::Sphere, Vec3(4, 0, 0), Vec3(2), {0.0f, 0.0f, 1.0f, 1.0f}).setEnabled(false);

    renderer->setUiSource([](UiDrawList& list) {
        list.add(UiQuad{{10, 10, 100, 50}, {0.0f, 0.0f, 1.0f, 1.0f}, ""});
        list.add(UiQuad{{50, 30, 100, 50}, {1.0f, 1.0f, 1.0f, 0.5f}, ""});
        list.add(UiText{{400, 600, 480, 100},
                        "Knockabout",
                        64.0f,
                        {1.0f, 1.0f, 1.0f, 1.0f},
                        TextAlign::Center,
                        TextVerticalAlign::Middle});
    });
    world.step();
    ASSERT_TRUE(renderer->saveScreenshot(png));
    const Picture p = readPng(png);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    expectNear(p.at(5, 700), {255, 0, 0}, "clear colour in a corner");
    expectNear(p.at(640, 360), {0, 255, 0}, "the front box at the centre");
    // The quad at x = −4, 10 in front of a 60° camera: its centre is left of the middle.
    const Vec3 q = cam.worldToScreenPoint(Vec3(-4, 0, 0));
    expectNear(p.at(static_cast<int>(q.x), static_cast<int>(q.y)), {255, 128, 128}, "half-white over red", 4);
    const Vec3 s = cam.worldToScreenPoint(Vec3(4, 0, 0));
    expectNear(p.at(static_cast<int>(s.x), static_cast<int>(s.y)), {255, 0, 0},
               "the disabled sphere is not drawn");

    expectNear(p.at(20, 20), {0, 0, 255}, "UI quad, bottom-left origin");
    expectNear(p.at(80, 50), {128, 128, 255}, "half-white UI quad blended over the blue one", 4);
    expectNear(p.at(140, 70), {255, 128, 128}, "half-white UI quad over the clear colour", 4);
    // Text: some pixels of the run are white, and nothing is drawn outside its rectangle's rows.
    int white = 0;
    for (int y = 600; y < 700; ++y)
        for (int x = 400; x < 880; ++x) white += p.at(x, y) == glm::ivec3(255, 255, 255) ? 1 : 0;
    EXPECT_GT(white, 500) << "the text run shows";
    int stray = 0;
    for (int x = 400; x < 880; ++x) stray += p.at(x, 590) != glm::ivec3(255, 0, 0) ? 1 : 0;
    EXPECT_EQ(stray, 0) << "text stays inside its rectangle";

    EXPECT_LE(renderer->lastFrame().drawCalls, 6);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 3);
}

TEST_F(Renderer, LightingAndBlobShadow) {
    Entity& camEntity = world.entity("Camera");
    camEntity.setTag("MainCamera");
    camEntity.transform().setPosition(Vec3(0, 10, 0));
    camEntity.transform().setRotation(math::fromEuler(Vec3(90, 0, 0)));
    camEntity.add<Camera>().backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    Entity& sun = world.entity("Sun");
    sun.transform().setRotation(math::fromEuler(Vec3(90, 0, 0)));
    Light& light = sun.add<Light>();
    light.color = {0.5f, 0.5f, 0.5f, 1.0f};
    light.ambient = {0.25f, 0.25f, 0.25f, 1.0f};

    // A lit white floor seen from above, with the sun straight down: ambient + light = 0.75.
    mesh(MeshShape::Box, Vec3(0, -0.5f, 0), Vec3(20, 1, 20), {1.0f, 1.0f, 1.0f, 1.0f}).lit = true;
    // A blob shadow lying on the floor: darkest in the middle, nothing at its rim.
    Entity& shadow = world.entity("Shadow");
    shadow.transform().setPosition(Vec3(0, 0.01f, 0));
    shadow.transform().setRotation(math::fromEuler(Vec3(90, 0, 0)));
    shadow.transform().setLocalScale(Vec3(3));
    MeshRenderer& blob = shadow.add<MeshRenderer>();
    blob.mesh = MeshShape::Quad;
    blob.texture = "Blob";
    blob.color = {0.0f, 0.0f, 0.0f, 0.5f};
    blob.lit = false;
    // The same shadow as a plane, left unturned as a shadow tilted to flat ground is.
    Entity& flat = world.entity("FlatShadow");
    flat.transform().setPosition(Vec3(3.5f, 0.01f, 0));
    flat.transform().setLocalScale(Vec3(2));
    MeshRenderer& plane = flat.add<MeshRenderer>();
    plane.mesh = MeshShape::Plane;
    plane.texture = "Blob";
    plane.color = {0.0f, 0.0f, 0.0f, 0.5f};
    plane.lit = false;

    world.step();
    ASSERT_TRUE(renderer->saveScreenshot(png));
    const Picture p = readPng(png);
    expectNear(p.at(100, 100), {191, 191, 191}, "lit floor away from the shadow");
    const glm::ivec3 middle = p.at(640, 360);
    EXPECT_NEAR(middle.r, 96, 6) << "the blob halves the floor at its centre";
    const Camera* cam = Camera::main();
    const Vec3 rim = cam->worldToScreenPoint(Vec3(1.6f, 0, 0));
    expectNear(p.at(static_cast<int>(rim.x), static_cast<int>(rim.y)), {191, 191, 191},
               "just outside the blob");
    const Vec3 flatMiddle = cam->worldToScreenPoint(Vec3(3.5f, 0, 0));
    EXPECT_NEAR(p.at(static_cast<int>(flatMiddle.x), static_cast<int>(flatMiddle.y)).r, 96, 6)
        << "the plane lies flat on the floor";
    const Vec3 flatRim = cam->worldToScreenPoint(Vec3(3.5f, 0, 1.1f));
    expectNear(p.at(static_cast<int>(flatRim.x), static_cast<int>(flatRim.y)), {191, 191, 191},
               "just outside the flat blob");
}

TEST_F(Renderer, UiQuadsApartShareADrawAndOverlappingOnesKeepTheirOrder) {
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    renderer->setUiSource([&](UiDrawList& list) {
        // Plain and textured quads side by side, alternating: two draws.
        list.add(UiQuad{{10, 10, 50, 50}, {0.0f, 0.0f, 1.0f, 1.0f}, ""});
        list.add(UiQuad{{100, 10, 50, 50}, white, "Blob"});
        list.add(UiQuad{{200, 10, 50, 50}, {0.0f, 0.0f, 1.0f, 1.0f}, ""});
        list.add(UiQuad{{300, 10, 50, 50}, white, "Blob"});
        // A black blob, then a plain green quad over its middle: the green one must stay on top.
        list.add(UiQuad{{600, 10, 100, 100}, {0.0f, 0.0f, 0.0f, 1.0f}, "Blob"});
        list.add(UiQuad{{630, 40, 40, 40}, {0.0f, 1.0f, 0.0f, 1.0f}, ""});
    });
    ASSERT_TRUE(renderer->saveScreenshot(png));
    const Picture p = readPng(png);
    expectNear(p.at(30, 30), {0, 0, 255}, "the first plain quad");
    expectNear(p.at(220, 30), {0, 0, 255}, "the plain quad after a textured one");
    expectNear(p.at(650, 60), {0, 255, 0}, "the quad drawn over the blob");
    EXPECT_EQ(renderer->lastFrame().drawCalls, 3);
}

}  // namespace
