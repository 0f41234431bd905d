// Space conventions: Euler order, yaw, look-along, rotateTowards, world poses through parents, lookups.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <glm/gtc/epsilon.hpp>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Rotations, world poses and lookups through the hierarchy are checked against values worked out
// by hand. Vectors are compared component by component within a tolerance, since the maths goes
// through quaternions and matrices. Poses are read, an ancestor is changed and they are read
// again, so a stored world matrix that was not refreshed shows up as a wrong position. Angles are
// given in degrees, apart from the limit of rotateTowards, which is in radians.
bool near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

struct IHurtable {
    virtual ~IHurtable() = default;
    virtual void hurt() = 0;
};
struct Crate : Behaviour, IHurtable {
    void hurt() override {}
};
}  // namespace

TEST(Transform, HalfTurnLooksAlongMinusZWithRightTowardMinusX) {
    TestWorld world;
    Transform& t = world.entity().transform();
    t.setRotation(math::fromEuler(Vec3(0.0f, 180.0f, 0.0f)));
    EXPECT_TRUE(near(t.forward(), Vec3(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(near(t.right(), Vec3(-1.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(t.yawDegrees(), 180.0f, 1e-3f);
}

TEST(Transform, EulerAnglesApplyZThenXThenYAndRoundTrip) {
    const Vec3 angles(30.0f, 45.0f, 60.0f);
    const Quat q = math::fromEuler(angles);
    // Quaternion products apply from right to left, so this turns about Z first, then X, then Y.
    const Quat expected = math::fromEuler(Vec3(0.0f, 45.0f, 0.0f)) *
                          math::fromEuler(Vec3(30.0f, 0.0f, 0.0f)) * math::fromEuler(Vec3(0.0f, 0.0f, 60.0f));
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f);
    EXPECT_TRUE(near(math::toEuler(q), angles, 1e-2f));
}

TEST(Transform, YawStaysInRangeAndMatchesForward) {
    TestWorld world;
    Transform& t = world.entity().transform();
    for (float yaw : {0.0f, 90.0f, 270.0f, 359.0f}) {
        // Yaw is measured from +Z towards +X: 90 degrees gives the direction (1, 0, 0). The value
        // 359 checks that angles past a half turn do not come back negative.
        t.lookAlong(Vec3(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))));
        EXPECT_NEAR(t.yawDegrees(), yaw, 1e-2f) << yaw;
        EXPECT_GE(t.yawDegrees(), 0.0f);
        EXPECT_LT(t.yawDegrees(), 360.0f);
    }
}

TEST(Transform, RotateTowardsTurnsByAtMostTheAngleAboutUpWhenOpposite) {
    const Vec3 x(1.0f, 0.0f, 0.0f);
    // The directions are only a quarter turn apart and the limit is a half turn, so the result
    // must stop at the target and not overshoot.
    EXPECT_TRUE(near(math::rotateTowards(x, Vec3(0.0f, 0.0f, 1.0f), math::kPi), Vec3(0.0f, 0.0f, 1.0f)));
    // Opposite vectors have a zero cross product and so define no axis of their own. Turning about
    // world up takes +X to the Z axis after a quarter turn; either side is accepted, hence the
    // absolute value below.
    const Vec3 half = math::rotateTowards(x, Vec3(-1.0f, 0.0f, 0.0f), math::kPi / 2.0f);
    EXPECT_NEAR(half.y, 0.0f, 1e-5f) << "opposite directions turn about world up";
    EXPECT_NEAR(std::abs(half.z), 1.0f, 1e-5f);
}

TEST(Transform, WorldPoseFollowsParentsAndReparentKeepsIt) {
    TestWorld world;
    Entity& parent = world.entity("p");
    Entity& child = world.entity("c", &parent);
    parent.transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
    parent.transform().setRotation(math::fromEuler(Vec3(0.0f, 90.0f, 0.0f)));
    parent.transform().setLocalScale(Vec3(2.0f));
    child.transform().setLocalPosition(Vec3(0.0f, 0.0f, 1.0f));
    // The local offset (0, 0, 1) is doubled by the scale to (0, 0, 2), turned by the 90 degree yaw
    // to (2, 0, 0), and moved by the parent's 10 to x = 12.
    EXPECT_TRUE(near(child.transform().position(), Vec3(12.0f, 0.0f, 0.0f)));
    const uint64_t before = child.transform().version();
    parent.transform().translate(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GT(child.transform().version(), before) << "a parent's move shows in the child's version";
    // Without a second argument, setParent keeps the world pose: the child stays at 12 + 1 = 13
    // and takes the parent's scale of 2 into its own.
    child.transform().setParent(nullptr);
    EXPECT_TRUE(near(child.transform().position(), Vec3(13.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(near(child.transform().lossyScale(), Vec3(2.0f)));
}

// World matrices are kept between reads: every change up the chain, however it comes, must show below.
TEST(Transform, AMovedAncestorMovesEveryDescendant) {
    TestWorld world;
    Entity& root = world.entity("root");
    Entity& middle = world.entity("middle", &root);
    Entity& leaf = world.entity("leaf", &middle);
    Entity& other = world.entity("other");
    middle.transform().setLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    leaf.transform().setLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    other.transform().setPosition(Vec3(0.0f, 0.0f, 5.0f));
    const auto read = [&] { return std::pair{middle.transform().position(), leaf.transform().position()}; };
    // This first read also makes sure the world matrices have been worked out once, so the changes
    // below have to replace values already in use.
    ASSERT_TRUE(near(read().second, Vec3(1.0f, 1.0f, 0.0f)));

    struct Case {
        const char* change;
        std::function<void()> apply;
        Vec3 middle;
        Vec3 leaf;
    };
    // The cases build on each other and must stay in this order. After "root turned", for
    // instance, the root is still at x = 10 from the case before: the leaf's offset (1, 1, 0)
    // turns into (-1, 1, 0), which gives (9, 1, 0). Passing false to setParent keeps the local
    // pose instead of the world pose, so the middle entity lands exactly on its new parent.
    const Case cases[] = {
        {"root moved",
         [&] { root.transform().setPosition(Vec3(10.0f, 0.0f, 0.0f)); },
         {11.0f, 0.0f, 0.0f},
         {11.0f, 1.0f, 0.0f}},
        {"root turned",
         [&] { root.transform().setLocalRotation(math::fromEuler(Vec3(0.0f, 0.0f, 90.0f))); },
         {10.0f, 1.0f, 0.0f},
         {9.0f, 1.0f, 0.0f}},
        {"root scaled",
         [&] { root.transform().setLocalScale(Vec3(2.0f)); },
         {10.0f, 2.0f, 0.0f},
         {8.0f, 2.0f, 0.0f}},
        {"middle moved",
         [&] { middle.transform().setLocalPosition(Vec3(0.0f)); },
         {10.0f, 0.0f, 0.0f},
         {8.0f, 0.0f, 0.0f}},
        {"middle put under another root",
         [&] { middle.transform().setParent(&other.transform(), false); },
         {0.0f, 0.0f, 5.0f},
         {0.0f, 1.0f, 5.0f}},
        {"the new root moved",
         [&] { other.transform().setPosition(Vec3(0.0f, 0.0f, -5.0f)); },
         {0.0f, 0.0f, -5.0f},
         {0.0f, 1.0f, -5.0f}},
    };
    for (const Case& c : cases) {
        c.apply();
        const auto [m, l] = read();
        EXPECT_TRUE(near(m, c.middle)) << c.change;
        EXPECT_TRUE(near(l, c.leaf)) << c.change;
        // Reads once more with no change in between, so that a value kept by the first read is
        // checked as well.
        EXPECT_TRUE(near(read().second, c.leaf)) << c.change << ", read again";
    }
}

TEST(Transform, LookupsByTypeInterfaceTagChildrenAndParents) {
    TestWorld world;
    Entity& root = world.entity("root");
    // Created before "shown", so it comes first among the children and would be the answer if
    // inactive ones were not skipped.
    Entity& hidden = world.entity("hidden", &root);
    Entity& shown = world.entity("shown", &root);
    Crate& hiddenCrate = hidden.add<Crate>();
    Crate& shownCrate = shown.add<Crate>();
    shown.setTag("Enemy");
    hidden.setActive(false);
    EXPECT_EQ(root.findInChildren<IHurtable>(), &shownCrate) << "inactive children are skipped";
    EXPECT_EQ(root.findAllInChildren<Crate>().size(), 1u);
    // The starting entity is searched even though it is inactive itself.
    EXPECT_EQ(hidden.findInChildren<Crate>(), &hiddenCrate) << "the entity itself is looked at first";
    EXPECT_EQ(shown.findInParent<Crate>(), &shownCrate);
    EXPECT_EQ(world.scene().find<IHurtable>(), &shownCrate);
    EXPECT_EQ(world.scene().findWithTag("Enemy"), &shown);
    // Both crates are now on inactive entities, so the lookups by tag and by type must come back
    // empty.
    shown.setActive(false);
    EXPECT_EQ(world.scene().findWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.scene().findAll<Crate>().size(), 0u);
}
