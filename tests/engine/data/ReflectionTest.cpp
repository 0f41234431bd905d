// Reflection at scale: types in namespaces, one data name per type, every field with a codec, and
// properties whose setters check data as they check code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Slider.h"
#include "support/TestWorld.h"

using engine::TypeRegistry;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace fixture {
struct Namespaced : engine::Behaviour {
    int power = 0;
};
struct Nested : engine::Behaviour {
    float reach = 0.0f;
};
// Registered from inside its namespace with the plain form game components use.
KNOCKABOUT_REFLECT(Nested, engine::Behaviour) {
    t.field("reach", &Nested::reach);
}
}  // namespace fixture

KNOCKABOUT_REFLECT_NAMED(fixture::Namespaced, engine::Behaviour, "NamespacedProbe") {
    t.field("power", &fixture::Namespaced::power);
}

namespace {
struct Unregistered {
    int x = 0;
};
struct HoldsUnregistered : engine::Behaviour {
    Unregistered value;
};
struct TwinA : engine::Behaviour {};
struct TwinB : engine::Behaviour {};

bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A scene of one entity with the given components, loaded into a fresh world.
struct SceneFixture {
    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    explicit SceneFixture(const std::string& components) {
        assets.write("ProjectSettings.json", "{}");
        assets.write("scenes/Checks.json",
                     R"({"entities": [{"name": "Thing", "components": [)" + components + "]}]}");
        world = std::make_unique<TestWorld>(testing_support::TestWorldOptions{.assetsRoot = assets.root()});
        EXPECT_TRUE(world->engine().loadSceneNow("Checks"));
    }
    template <class T>
    T& get() {
        engine::Entity* e = world->scene().findByName("Thing");
        EXPECT_NE(e, nullptr);
        T* c = e ? e->get<T>() : nullptr;
        EXPECT_NE(c, nullptr);
        return *c;
    }
};
}  // namespace

// The walk over everything registered: every data name is taken once and every field's type has a codec
// whose records and enums are registered too (the field would otherwise never load and drop out of the
// state hash).
TEST(Reflection, EveryRegisteredTypeAndFieldIsKnown) {
    int fields = 0;
    TypeRegistry::forEach([&](const engine::TypeInfo& type) {
        EXPECT_EQ(TypeRegistry::byName(type.name), &type) << type.name;
        for (const engine::FieldInfo& field : type.fields) {
            ++fields;
            ASSERT_NE(field.codec, nullptr) << type.name << "." << field.name;
            EXPECT_EQ(field.codec->missing(), "") << type.name << "." << field.name;
        }
    });
    EXPECT_GT(fields, 0);
    const std::vector<std::string> problems = TypeRegistry::problems();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(Reflection, TypesInNamespacesLoadUnderTheirDataNames) {
    SceneFixture scene(R"({"type": "NamespacedProbe", "power": 3}, {"type": "Nested", "reach": 1.5})");
    EXPECT_TRUE(scene.world->log().lines().empty()) << scene.world->log().lines().front();
    EXPECT_EQ(scene.get<fixture::Namespaced>().power, 3);
    EXPECT_FLOAT_EQ(scene.get<fixture::Nested>().reach, 1.5f);
    const engine::TypeInfo* info = TypeRegistry::byType(typeid(fixture::Namespaced));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "NamespacedProbe");
    EXPECT_EQ(info->cppName, "fixture::Namespaced");
}

// Registration runs before main; the clash is recorded then and told as a data error when an engine
// starts, so a run exits 3 and the walk above fails.
TEST(Reflection, TwoTypesWithOneDataNameAreADataErrorAtStart) {
    engine::registerType<TwinA, engine::Behaviour>("TwinProbe", nullptr, "TwinA");
    engine::registerType<TwinB, engine::Behaviour>("TwinProbe", nullptr, "TwinB");
    EXPECT_TRUE(anyContains(TypeRegistry::problems(), "data name \"TwinProbe\" of TwinB is taken by TwinA"));
    EXPECT_EQ(TypeRegistry::byName("TwinProbe")->type, std::type_index(typeid(TwinA)));
    {
        TestWorld world;
        EXPECT_TRUE(world.log().contains("data name \"TwinProbe\" of TwinB is taken by TwinA"));
        EXPECT_GT(engine::Log::dataErrorCount(), 0);
    }
    TypeRegistry::remove(typeid(TwinA));
    TypeRegistry::remove(typeid(TwinB));
    EXPECT_TRUE(TypeRegistry::problems().empty());
    EXPECT_EQ(TypeRegistry::byName("TwinProbe"), nullptr);
}

TEST(Reflection, AFieldOfAnUnregisteredRecordIsADataErrorAtStart) {
    engine::registerType<HoldsUnregistered, engine::Behaviour>(
        "HoldsUnregistered",
        [](engine::TypeBuilder<HoldsUnregistered>& t) { t.field("value", &HoldsUnregistered::value); });
    EXPECT_TRUE(anyContains(TypeRegistry::problems(), "field \"value\" of HoldsUnregistered: record"));
    {
        TestWorld world;
        EXPECT_TRUE(world.log().contains("not registered"));
    }
    TypeRegistry::remove(typeid(HoldsUnregistered));
    EXPECT_TRUE(TypeRegistry::problems().empty());
}

// Data goes through the setters: the clamp of friction, the one mass check (as a data error at its
// place, once, not again when the body is enabled), the slider's range.
TEST(Reflection, PropertiesFromDataMeetTheSettersChecks) {
    SceneFixture scene(R"({"type": "RigidBody", "mass": -1, "drag": -2},
                          {"type": "BoxCollider", "friction": -1, "size": [1, 2, 3]},
                          {"type": "Slider", "value": 2})");
    auto& log = scene.world->log();
    EXPECT_FLOAT_EQ(scene.get<engine::BoxCollider>().friction(), 0.0f);
    EXPECT_EQ(scene.get<engine::BoxCollider>().size(), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(scene.get<engine::RigidBody>().mass(), 0.001f);
    EXPECT_FLOAT_EQ(scene.get<engine::RigidBody>().drag(), 0.0f);
    EXPECT_FLOAT_EQ(scene.get<engine::Slider>().value, 1.0f);
    scene.world->step(2);
    EXPECT_EQ(log.count("mass must be above 0"), 1);
    EXPECT_TRUE(log.contains("scenes/Checks.json: /entities/0/components/0/mass: mass must be above 0"));
    EXPECT_EQ(engine::Log::dataErrorCount(), 1);
}

// Data sets a capsule's values in any order; the height is checked against the radius only once both
// are in, when it enters the world.
TEST(Reflection, CapsuleSizesFromDataAreCheckedTogether) {
    SceneFixture fine(R"({"type": "CapsuleCollider", "height": 0.8, "radius": 0.3})");
    fine.world->step();
    EXPECT_FALSE(fine.world->log().contains("height shorter")) << fine.world->log().lines().front();
    SceneFixture stubby(R"({"type": "CapsuleCollider", "height": 0.5, "radius": 0.3})");
    stubby.world->step();
    EXPECT_EQ(stubby.world->log().count("CapsuleCollider on Thing: height shorter"), 1);
}
