// The merged meshes that never move: what is taken in and what stays on its own, what leaves when it
// moves or changes, that the merged draw shows the same pixels as the meshes drawn one by one, and that
// both paths cull what the camera cannot see.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <unistd.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/src/render/StaticMeshes.h"
#include "support/Png.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Stands for anything of the game's on an entity (a breakable prop, a unit): it may move or change it.
struct GameBehaviour : Behaviour {};

MeshRenderer& addMesh(testing_support::TestWorld& world, Vec3 position, Entity* parent = nullptr,
                      MeshShape shape = MeshShape::Box) {
    Entity& e = world.entity("Mesh", parent);
    e.transform().setLocalPosition(position);
    MeshRenderer& m = e.add<MeshRenderer>();
    m.mesh = shape;
    m.color = {0.2f, 0.6f, 0.9f, 1.0f};
    return m;
}

struct Case {
    const char* name;
    bool merged;
    void (*prepare)(testing_support::TestWorld&, MeshRenderer&);
};

TEST(StaticMeshes, TakesOnlyWhatNothingMovesOrBreaks) {
    const Case cases[] = {
        {"PlainMesh", true, [](auto&, MeshRenderer&) {}},
        {"WithStaticCollider", true, [](auto&, MeshRenderer& m) { m.entity().add<BoxCollider>(); }},
        {"RoundMesh", true, [](auto&, MeshRenderer& m) { m.mesh = MeshShape::Capsule; }},
        {"GameBehaviourOnIt", false, [](auto&, MeshRenderer& m) { m.entity().add<GameBehaviour>(); }},
        {"GameBehaviourOnAParent", false,
         [](testing_support::TestWorld& w, MeshRenderer& m) {
             Entity& prop = w.entity("Breakable");
             prop.add<GameBehaviour>();
             m.transform().setParent(&prop.transform());
         }},
        {"Blended", false, [](auto&, MeshRenderer& m) { m.color.a = 0.5f; }},
        {"Textured", false, [](auto&, MeshRenderer& m) { m.texture = "Blob"; }},
        {"TwoSidedQuad", false, [](auto&, MeshRenderer& m) { m.mesh = MeshShape::Quad; }},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        MeshRenderer& mesh = addMesh(world, Vec3(0.0f));
        c.prepare(world, mesh);
        render::StaticMeshes statics;
        EXPECT_EQ(statics.takes(mesh), c.merged) << c.name;
        EXPECT_EQ(statics.takes(mesh), c.merged) << c.name << ", asked again";
        EXPECT_EQ(statics.memberCount(), c.merged ? 1u : 0u) << c.name;
    }
}

TEST(StaticMeshes, AMemberThatMovesOrChangesIsDrawnOnItsOwnFromThenOn) {
    const Case cases[] = {
        {"ParentMoved", false,
         [](auto&, MeshRenderer& m) { m.transform().parent()->setLocalPosition(Vec3(1.0f, 0.0f, 0.0f)); }},
        {"Recoloured", false, [](auto&, MeshRenderer& m) { m.color.r = 1.0f; }},
        {"Disabled", false, [](auto&, MeshRenderer& m) { m.setEnabled(false); }},
        {"Deactivated", false, [](auto&, MeshRenderer& m) { m.entity().setActive(false); }},
        {"Destroyed", false,
         [](testing_support::TestWorld& w, MeshRenderer& m) {
             w.scene().destroy(m.entity());
             w.step();
         }},
        {"Untouched", true, [](auto&, MeshRenderer&) {}},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        Entity& root = world.entity("Street");
        MeshRenderer& mesh = addMesh(world, Vec3(0.0f, 1.0f, 0.0f), &root);
        MeshRenderer& neighbour = addMesh(world, Vec3(3.0f, 0.0f, 0.0f));
        render::StaticMeshes statics;
        ASSERT_TRUE(statics.takes(mesh) && statics.takes(neighbour));
        const size_t bothVertices = statics.vertices().size();
        c.prepare(world, mesh);
        statics.dropChanged();
        EXPECT_EQ(statics.memberCount(), c.merged ? 2u : 1u) << c.name;
        EXPECT_EQ(statics.vertices().size(), c.merged ? bothVertices : bothVertices / 2) << c.name;
        EXPECT_TRUE(statics.takes(neighbour)) << c.name << ": the neighbour stays merged";
        if (!c.merged && c.name != std::string("Destroyed")) {
            EXPECT_FALSE(statics.takes(mesh)) << c.name << ": not taken in again";
        }
    }
}

using testing_support::Picture;
using testing_support::readPng;

// A small street (lit ground, boxes, round props, an unlit sign) drawn off-screen from a camera at
// `cameraZ` looking down −z, or up +z when `turned`; with `alone` every mesh carries a behaviour, so
// none is merged. Returns the picture and the frame's figures.
struct Frame {
    Picture picture;
    FrameStats stats;
};

Frame drawStreet(bool alone, float cameraZ = 12.0f, bool turned = false) {
    testing_support::TestWorld world;
    std::string error;
    auto r = engine::Renderer::create({.offscreen = true, .drawEveryFrame = false}, error);
    if (!r) {
        ADD_FAILURE() << "no off-screen GL context: " << error;
        return {};
    }
    engine::Renderer& renderer = *r;
    world.engine().setRender(std::move(r));
    Entity& cam = world.entity("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(Vec3(0.0f, 3.0f, cameraZ));
    cam.transform().setRotation(math::fromEuler(Vec3(15.0f, turned ? 0.0f : 180.0f, 0.0f)));
    cam.add<Camera>();
    world.entity("Sun").add<Light>();
    const auto place = [&](MeshShape shape, Vec3 at, Vec3 scale, Color color, bool lit = true) {
        Entity& e = world.entity("Mesh");
        e.transform().setPosition(at);
        e.transform().setRotation(math::fromEuler(Vec3(0.0f, at.x * 7.0f, 0.0f)));
        e.transform().setLocalScale(scale);
        MeshRenderer& m = e.add<MeshRenderer>();
        m.mesh = shape;
        m.color = color;
        m.lit = lit;
        if (alone) e.add<GameBehaviour>();
    };
    place(MeshShape::Box, Vec3(0.0f, -0.5f, 0.0f), Vec3(30.0f, 1.0f, 12.0f), {0.6f, 0.6f, 0.55f, 1.0f});
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i) * 2.0f - 5.0f;
        place(MeshShape::Box, Vec3(x, 1.0f, -3.0f), Vec3(1.2f, 2.0f, 1.0f), {0.8f, 0.3f, 0.2f, 1.0f});
        place(i % 2 ? MeshShape::Sphere : MeshShape::Cylinder, Vec3(x + 1.0f, 0.5f, 0.0f), Vec3(0.5f),
              {0.2f, 0.4f, 0.8f, 1.0f});
    }
    place(MeshShape::Box, Vec3(0.0f, 3.0f, -3.6f), Vec3(4.0f, 0.6f, 0.1f), {1.0f, 0.9f, 0.2f, 1.0f}, false);
    world.step();
    const std::string png =
        (std::filesystem::temp_directory_path() / ("knockabout-static-" + std::to_string(::getpid()) + ".png"))
            .string();
    EXPECT_TRUE(renderer.saveScreenshot(png));
    Frame frame{readPng(png), renderer.lastFrame()};
    std::filesystem::remove(png);
    return frame;
}

TEST(StaticMeshes, TheMergedDrawShowsWhatTheMeshesDrewOneByOne) {
    const Frame merged = drawStreet(false);
    const Frame alone = drawStreet(true);
    ASSERT_EQ(merged.picture.rgba.size(), alone.picture.rgba.size());
    ASSERT_FALSE(merged.picture.rgba.empty());
    // Placed on the CPU instead of by the shader, a vertex may round differently: at most an edge pixel
    // here and there may differ, by a little.
    int differing = 0;
    for (size_t i = 0; i < merged.picture.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(merged.picture.rgba[i + c] - alone.picture.rgba[i + c]) > 2) {
                ++differing;
                break;
            }
    EXPECT_LE(differing, 20) << "pixels that differ between the merged and the separate meshes";
    EXPECT_EQ(merged.stats.meshesDrawn, alone.stats.meshesDrawn);
    EXPECT_EQ(merged.stats.drawCalls, 1) << "lit and unlit, boxes and round meshes: one draw";
    EXPECT_GE(alone.stats.drawCalls, 4);
}

TEST(StaticMeshes, WhatIsBehindTheCameraIsCulledAndWhatIsInViewDrawn) {
    // From z = 2 looking down −z the street's back row is in view, the props at z = 0 mostly and the
    // ground is; turned round, only the ground is.
    for (const bool alone : {false, true}) {
        const Frame ahead = drawStreet(alone, 2.0f);
        const Frame turned = drawStreet(alone, 2.0f, true);
        const char* path = alone ? "one by one" : "merged";
        EXPECT_GT(ahead.stats.meshesDrawn, 7) << path;
        EXPECT_EQ(turned.stats.meshesDrawn, 1) << path << ": only the ground around the camera";
        EXPECT_EQ(turned.stats.meshesCulled, ahead.stats.meshesDrawn + ahead.stats.meshesCulled - 1) << path;
    }
}

}  // namespace
