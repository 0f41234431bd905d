// Camera maths: frustum planes against known points and boxes, the main-camera rule, screen ↔ world.
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The file's one suite; its name hides engine::Camera here, so that is written in full.
struct Camera : ::testing::Test {
    testing_support::TestWorld world;
    engine::Camera& makeCamera(Vec3 position, Vec3 eulerDegrees, float fov = 90.0f) {
        engine::Entity& e = world.entity("Camera");
        e.setTag("MainCamera");
        e.transform().setPosition(position);
        e.transform().setRotation(engine::math::fromEuler(eulerDegrees));
        engine::Camera& c = e.add<engine::Camera>();
        c.fieldOfView = fov;
        c.nearClip = 0.5f;
        c.farClip = 100.0f;
        return c;
    }
};

TEST_F(Camera, NearAndFarPlanesFaceInwardAtTheirDistances) {
    const engine::Camera& cam = makeCamera(Vec3(0.0f), Vec3(0.0f));
    const engine::Frustum planes = cam.frustumPlanes();
    // Looking along +z: the near plane's normal is +z at z = 0.5, the far plane's −z at z = 100.
    EXPECT_NEAR(planes[4].normal.z, 1.0f, 1e-4f);
    EXPECT_NEAR(planes[4].distance(Vec3(0, 0, 0.5f)), 0.0f, 1e-3f);
    EXPECT_NEAR(planes[5].normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(planes[5].distance(Vec3(0, 0, 100.0f)), 0.0f, 1e-2f);
    // Side planes pass through the corners of the view at the field of view: with 90° vertically the top
    // edge at depth 10 is y = 10; the right edge is x = 10 × aspect.
    const float aspect = engine::Screen::aspect();
    EXPECT_NEAR(planes[3].distance(Vec3(0, 10, 10)), 0.0f, 1e-3f);
    EXPECT_NEAR(planes[1].distance(Vec3(10 * aspect, 0, 10)), 0.0f, 1e-3f);
    EXPECT_GT(planes[0].normal.x, 0.0f) << "the left plane's normal points right, into the view";
}

TEST_F(Camera, BoxTestCases) {
    const engine::Camera& cam = makeCamera(Vec3(0.0f), Vec3(0.0f));
    const float aspect = engine::Screen::aspect();
    struct Case {
        const char* what;
        Vec3 center;
        Vec3 extents;
        bool visible;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, Vec3(0.5f), true},
        {"behind", {0, 0, -10}, Vec3(0.5f), false},
        {"between the eye and the near plane", {0, 0, 0.2f}, Vec3(0.1f), false},
        {"beyond the far plane", {0, 0, 120}, Vec3(1.0f), false},
        {"straddling the far plane", {0, 0, 100}, Vec3(1.0f), true},
        // Thin in depth, so the slant of the side planes does not matter.
        {"just past the right edge", {10 * aspect + 0.6f, 0, 10}, {0.5f, 0.5f, 0.01f}, false},
        {"overlapping the right edge", {10 * aspect + 0.4f, 0, 10}, {0.5f, 0.5f, 0.01f}, true},
        {"above the top edge", {0, 10.6f, 10}, {0.5f, 0.5f, 0.01f}, false},
        {"a long box reaching in from behind", {0, 0, -5}, Vec3(0.5f, 0.5f, 6.0f), true},
    };
    for (const Case& c : cases) EXPECT_EQ(cam.sees(c.center, c.extents), c.visible) << c.what;
}

TEST_F(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    engine::Camera& untagged = world.entity("Other").add<engine::Camera>();
    (void)untagged;
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Camera& first = makeCamera(Vec3(0.0f), Vec3(0.0f));
    engine::Camera& second = makeCamera(Vec3(1.0f), Vec3(0.0f));
    EXPECT_EQ(engine::Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(engine::Camera::main(), &second);
    second.entity().setActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

// The main camera comes from the list of enabled cameras: it must follow every way a camera comes and goes.
TEST_F(Camera, MainFollowsEnablingTagsAndRemoval) {
    engine::Camera& first = makeCamera(Vec3(0.0f), Vec3(0.0f));
    engine::Camera& second = makeCamera(Vec3(1.0f), Vec3(0.0f));
    first.setEnabled(false);
    first.setEnabled(true);
    EXPECT_EQ(engine::Camera::main(), &first) << "scene order, not the order of enabling";
    first.entity().setTag("Untagged");
    EXPECT_EQ(engine::Camera::main(), &second);
    first.entity().setTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(), &first);
    first.entity().setActive(false);
    EXPECT_EQ(engine::Camera::main(), &second);
    first.entity().setActive(true);
    EXPECT_EQ(engine::Camera::main(), &first);
    world.scene().destroy(first.entity());
    world.step();
    EXPECT_EQ(engine::Camera::main(), &second);
    world.scene().destroy(second);
    world.step();
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(Camera, ScreenAndWorldRoundTrip) {
    // The game camera: turned half about y, so screen right is world −x.
    const engine::Camera& cam = makeCamera(Vec3(2, 3, 8), Vec3(10, 180, 0), 40.0f);
    const Vec3 ahead = cam.transform().position() + cam.transform().forward() * 5.0f;
    const Vec3 centre = cam.worldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, engine::Screen::width() / 2.0f, 1e-2f);
    EXPECT_NEAR(centre.y, engine::Screen::height() / 2.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    EXPECT_GT(cam.worldToScreenPoint(ahead + Vec3(-1, 0, 0)).x, centre.x) << "world −x is screen right";
    EXPECT_GT(cam.worldToScreenPoint(ahead + Vec3(0, 1, 0)).y, centre.y) << "screen y is up";

    for (const Vec3 p : {Vec3(1, 2, -3), Vec3(-4, 0, 0), Vec3(2, 3, -20)}) {
        const Vec3 s = cam.worldToScreenPoint(p);
        const Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
    for (const Vec3 s : {Vec3(0, 0, 3), Vec3(1280, 720, 10), Vec3(100, 600, 0.7f)}) {
        const Vec3 back = cam.worldToScreenPoint(cam.screenToWorldPoint(s));
        EXPECT_NEAR(glm::distance(back, s), 0.0f, 1e-2f) << s.x << "," << s.y;
    }
}

TEST_F(Camera, AspectFollowsTheScreen) {
    const engine::Camera& cam = makeCamera(Vec3(0.0f), Vec3(0.0f));
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    engine::Screen::setSize(800, 800);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    EXPECT_NEAR(cam.worldToScreenPoint(Vec3(0, 0, 10)).x, 400.0f, 1e-3f);
}

}  // namespace
