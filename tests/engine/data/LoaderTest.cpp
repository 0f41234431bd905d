// Loading scenes and templates: every field kind, references, assets, and a table of broken files with
// the message each must log.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Reflection.h"
#include "engine/StateHash.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {
// LIGHT is the default wherever a Kind is held, so the tests load HEAVY: a field the loader
// skipped would still read LIGHT and fail.
enum class Kind { LIGHT, HEAVY };

// A plain record with no base class, used by Everything in three ways: held by value, through a
// shared_ptr and in a vector. The loaded damages 4, 9 and 3 all differ from the default 1, so a
// record left unread shows.
struct Hit {
    int damage = 1;
    Kind kind = Kind::LIGHT;
    std::vector<float> times;
};

// A settings asset: its file names the class under "type", and the remaining keys are its
// reflected fields. The default speed 1.0 differs from the 4.5 in the file.
struct Tuning : Asset {
    float speed = 1.0f;
};

// One component with a field of each kind the tests load. A new field also needs a line in the
// reflection block below and a value in kFullScene unlike its default, or a loader that ignores it
// would go unnoticed.
class Everything : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Vec3 offset{0.0f};
    Color tint;
    Kind kind = Kind::LIGHT;
    LayerMask mask;
    Hit hit;
    std::shared_ptr<Hit> shared;
    std::vector<Hit> combo;
    Ref<Entity> target;
    Ref<Everything> peer;
    std::shared_ptr<Template> prefab;
    std::shared_ptr<TextAsset> names;
};
}  // namespace

// The registration is a side effect of initialising this constant, which happens before the tests
// run; nothing reads the value, hence maybe_unused. The strings are the spellings JSON must use,
// so "MEDIUM" is refused as an unknown Kind value.
[[maybe_unused]] static const bool kindRegistered =
    registerEnum<Kind>("Kind", {{"LIGHT", Kind::LIGHT}, {"HEAVY", Kind::HEAVY}});

// Problems inside a record are reported with the record's own field in the path, as in
// /hit/damage, so these names show up in the expected messages as well as in the JSON.
KNOCKABOUT_RECORD(Hit) {
    t.field("damage", &Hit::damage);
    t.field("kind", &Hit::kind);
    t.field("times", &Hit::times);
}
KNOCKABOUT_REFLECT(Tuning, Asset) {
    t.field("speed", &Tuning::speed);
}
// Each string is the JSON key for its member. A key not listed here is refused, as the
// UnknownField case shows with "nope", so renaming one means changing the scenes below too.
KNOCKABOUT_REFLECT(Everything, Behaviour) {
    t.field("flag", &Everything::flag);
    t.field("count", &Everything::count);
    t.field("speed", &Everything::speed);
    t.field("label", &Everything::label);
    t.field("offset", &Everything::offset);
    t.field("tint", &Everything::tint);
    t.field("kind", &Everything::kind);
    t.field("mask", &Everything::mask);
    t.field("hit", &Everything::hit);
    t.field("shared", &Everything::shared);
    t.field("combo", &Everything::combo);
    t.field("target", &Everything::target);
    t.field("peer", &Everything::peer);
    t.field("prefab", &Everything::prefab);
    t.field("names", &Everything::names);
}

namespace {
// A refers to B, which comes later in the file, so references can't be settled while A is being
// read. The two rotations use different forms, three angles for A and four numbers for B, and the
// two references do too: "#b" for an entity, an object with "ref" and "component" for a component.
const char* kFullScene = R"({"entities": [
  {"name": "A", "id": "a", "tag": "Player", "layer": "Enemy", "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "Everything", "flag": true, "count": 7, "speed": 2.5, "label": "hi",
     "offset": [1, 0, -1], "tint": "#ff000080", "kind": "HEAVY", "mask": ["Player", "Enemy"],
     "hit": {"damage": 4, "kind": "HEAVY", "times": [0.1, 0.2]}, "shared": {"damage": 9},
     "combo": [{"damage": 2}, {"damage": 3}], "target": "#b", "peer": {"ref": "#b", "component": "Everything"},
     "prefab": "@Thing", "names": "@Names"}]},
  {"name": "B", "id": "b", "active": false, "rotation": [0, 0, 0, 1], "components": [{"type": "Everything", "enabled": false}],
   "children": [{"name": "C", "scale": [2, 2, 2]}]}
]})";

void writeFullAssets(TempAssets& assets) {
    // A layer's number is its place in this list. The seven empty names hold places 1 to 7, which
    // puts Player at 8 and Enemy at 9, the numbers the field test expects.
    assets.write("ProjectSettings.json",
                 R"({"layers": ["Default", "", "", "", "", "", "", "", "Player", "Enemy"]})");
    assets.write("scenes/Full.json", kFullScene);
    assets.write("Resources/Thing.json", R"({"name": "Thing"})");
    // The blank line and the spaces after Blade are deliberate: lines() is expected to give just
    // "Ace" and "Blade".
    assets.write("Resources/Names.txt", "Ace\n\nBlade  \n");
    assets.write("Resources/Tuning.json", R"({"type": "Tuning", "speed": 4.5})");
}

// A broken file and the one message it must log.
struct BrokenCase {
    /// The case's name in the test list.
    const char* name;
    // The text written to scenes/Broken.json. It is a bare pointer, so the text must live until
    // the test runs: a literal, or a string nestedScene keeps.
    const char* scene;
    // Matched as part of a log line, so a case may leave out the file name, but it must be
    // specific enough to match exactly one line.
    const char* message;
};
// A scene with one line of `depth` entities, each the only child of the one before.
const char* nestedScene(int depth) {
    // The cases keep pointers into these strings. Entries of a std::map stay where they are when
    // others are added, so the text for 200 is still valid after the one for 70 is made.
    static std::map<int, std::string> texts;
    std::string& text = texts[depth];
    if (text.empty()) {
        // Each entity adds two JSON levels, its object and its children array. With the outer
        // object, the entities array and the innermost {}, depth 70 gives 2 + 140 + 1 = 143
        // levels, under the JSON limit of 256, so the limit of 64 entities is what it meets. Depth
        // 200 gives 403 and meets the JSON limit first.
        for (int i = 0; i < depth; ++i) text += R"({"name": "e", "children": [)";
        text += "{}";
        for (int i = 0; i < depth; ++i) text += "]}";
        text = R"({"entities": [)" + text + "]}";
    }
    // Valid only because the string is static and is never changed once filled.
    return text.c_str();
}

// gtest prints a case by its name, not as bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// Every test builds its own world; the parameter is only the broken-file table's.
class Loader : public ::testing::TestWithParam<BrokenCase> {};
}  // namespace

// TEST_F on a parameterised fixture runs once and has no parameter, so GetParam() must not be
// called in this test or the other TEST_F ones.
TEST_F(Loader, ReadsEveryFieldKindAndResolvesReferences) {
    TempAssets assets;
    writeFullAssets(assets);
    TestWorld world({.assetsRoot = assets.root()});
    ASSERT_TRUE(world.engine().loadSceneNow("Full"));
    // The streamed part is evaluated only when the check fails, which is when there is a first
    // line to show; front() is never called on an empty log.
    EXPECT_TRUE(world.log().lines().empty()) << world.log().lines().front();

    Entity* a = world.scene().findByName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), 9);
    EXPECT_EQ(a->transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    // Three numbers are read as angles in degrees, the middle one being the yaw. The tolerance
    // allows for the rounding of turning them into a rotation and back.
    EXPECT_NEAR(a->transform().yawDegrees(), 90.0f, 1e-3f);
    auto* e = a->get<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 7);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->label, "hi");
    EXPECT_EQ(e->offset, Vec3(1.0f, 0.0f, -1.0f));
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, so 128/255.
    EXPECT_NEAR(e->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(e->kind, Kind::HEAVY);
    // A mask has one bit per layer number, here 8 for Player and 9 for Enemy.
    EXPECT_EQ(e->mask.bits, (1u << 8) | (1u << 9));
    EXPECT_EQ(e->hit.damage, 4);
    EXPECT_EQ(e->hit.times, (std::vector<float>{0.1f, 0.2f}));
    ASSERT_TRUE(e->shared);
    EXPECT_EQ(e->shared->damage, 9);
    ASSERT_EQ(e->combo.size(), 2u);
    EXPECT_EQ(e->combo[1].damage, 3);
    ASSERT_TRUE(e->prefab);
    EXPECT_EQ(e->prefab->assetName(), "Thing");
    ASSERT_TRUE(e->names);
    EXPECT_EQ(e->names->lines(), (std::vector<std::string>{"Ace", "Blade"}));

    // B is built after A, so a target that isn't null shows that references are resolved once the
    // whole file's entities exist.
    Entity* b = e->target.get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "B");
    EXPECT_FALSE(b->activeSelf());
    // Compared by address: the peer must be B's own component, not an equal one elsewhere.
    EXPECT_EQ(e->peer.get(), b->get<Everything>());
    EXPECT_FALSE(b->get<Everything>()->enabled());
    EXPECT_EQ(b->transform().children().size(), 1u);

    auto tuning = Assets::load<Tuning>("Tuning");
    ASSERT_TRUE(tuning);
    EXPECT_FLOAT_EQ(tuning->speed, 4.5f);
    EXPECT_FALSE(Assets::tryLoad<Template>("Tuning")) << "an asset of another type gives none";
}

TEST_F(Loader, EqualScenesHashEqualAndAChangeShowsInTheHash) {
    TempAssets assets;
    writeFullAssets(assets);
    std::string first;
    // The second run builds a fresh world from the same files. A hash that took in addresses or
    // anything left over from the first run would differ here.
    for (int run = 0; run < 2; ++run) {
        TestWorld world({.assetsRoot = assets.root()});
        world.engine().loadSceneNow("Full");
        world.step(5);
        if (run == 0)
            first = stateHashHex(world.scene());
        else
            EXPECT_EQ(stateHashHex(world.scene()), first);
        // One reflected field goes from 7 to 8. Without this check, a hash that ignored component
        // fields would pass the comparison above.
        world.scene().findByName("A")->get<Everything>()->count = 8;
        EXPECT_NE(stateHashHex(world.scene()), first);
    }
}

TEST_F(Loader, SpawnPlacesTheTemplateInWorldSpaceUnderAParent) {
    TestWorld world;
    auto templ = Template::fromText(
        R"({"name": "T", "position": [5, 0, 0], "children": [{"name": "Kid", "position": [0, 1, 0]}]})",
        "t.json");
    Entity& parent = world.entity("P");
    // The parent is moved away from the origin so that world and local positions differ; with it
    // at zero, the test couldn't tell them apart.
    parent.transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));
    Entity* kept = world.scene().spawn(templ.get());
    EXPECT_EQ(kept->transform().position(), Vec3(5.0f, 0.0f, 0.0f))
        << "without a pose the template's own is kept";
    // The position is in world space: under a parent at x = 10, the entity must end at x = 1, not
    // 11.
    Entity* placed = world.scene().spawn(templ.get(), Vec3(1.0f, 2.0f, 3.0f), std::nullopt, &parent);
    EXPECT_EQ(placed->parent(), &parent);
    EXPECT_EQ(placed->transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    Entity* kid = &placed->transform().children().front()->entity();
    // The child keeps its offset from the placed root: (1, 2, 3) plus (0, 1, 0) is (1, 3, 3).
    EXPECT_EQ(kid->transform().position(), Vec3(1.0f, 3.0f, 3.0f));
}

TEST_F(Loader, UnsafeOrMissingNamesAreRefused) {
    TestWorld world;
    for (const char* name : {"../ProjectSettings", "a/b", "a\\b", ""}) {
        EXPECT_FALSE(Assets::tryLoad<Template>(name)) << name;
        EXPECT_FALSE(world.engine().loadSceneNow(name)) << name;
    }
    // Four names, each tried as an asset and as a scene, so eight lines; a ninth would mean one
    // refusal is told twice.
    EXPECT_EQ(world.log().count("names may not be empty or hold a path separator"), 8);
    // Longer than any file system takes: refused by its length, never a file-system exception.
    for (const size_t length : {Assets::kMaxNameLength + 1, size_t{300}, size_t{5000}}) {
        const std::string name(length, 'x');
        EXPECT_FALSE(Assets::tryLoad<Template>(name)) << length;
        EXPECT_FALSE(world.engine().loadSceneNow(name)) << length;
    }
    // Three lengths, each tried both ways, make six. The shortest is 129, just past the limit.
    EXPECT_EQ(world.log().count("characters): names are at most 128 characters"), 6);
    EXPECT_FALSE(Assets::load<Template>("NoSuchThing"));
    EXPECT_TRUE(world.log().contains("no asset \"NoSuchThing\""));
}

TEST_P(Loader, ABrokenFileIsLoggedOnceWithFilePathAndReasonAndLoadingCarriesOn) {
    TempAssets assets;
    // Default is the one layer here, which is what makes "Nowhere" unknown in the UnknownLayer
    // case.
    assets.write("ProjectSettings.json", R"({"layers": ["Default"]})");
    assets.write("scenes/Broken.json", GetParam().scene);
    TestWorld world({.assetsRoot = assets.root()});
    // Loading reports success even for malformed JSON; the problem shows only in the log.
    EXPECT_TRUE(world.engine().loadSceneNow("Broken"));
    // The steps give a problem the chance to be logged again, which the counts below would catch.
    world.step(2);
    EXPECT_EQ(world.log().count(GetParam().message), 1)
        << (world.log().lines().empty() ? "nothing logged" : world.log().lines()[0]);
    // The message appearing once isn't enough: this also fails if one mistake sets off further
    // errors with other texts.
    EXPECT_EQ(Log::dataErrorCount(), 1);
}

// No prefix: the cases read as Loader.ABrokenFile.../UnknownField, in the file's one suite.
INSTANTIATE_TEST_SUITE_P(
    , Loader,
    ::testing::Values(
        BrokenCase{"UnknownComponentType", R"({"entities": [{"components": [{"type": "Nope"}]}]})",
                   "scenes/Broken.json: /entities/0/components/0: unknown component type \"Nope\""},
        BrokenCase{"UnknownField", R"({"entities": [{"components": [{"type": "Everything", "nope": 1}]}]})",
                   "scenes/Broken.json: /entities/0/components/0/nope: unknown field \"nope\" on Everything"},
        BrokenCase{"WrongValueType",
                   R"({"entities": [{"components": [{"type": "Everything", "speed": "fast"}]}]})",
                   "scenes/Broken.json: /entities/0/components/0/speed: expected a number, got a string"},
        BrokenCase{"UnknownEnumValue",
                   R"({"entities": [{"components": [{"type": "Everything", "kind": "MEDIUM"}]}]})",
                   "scenes/Broken.json: /entities/0/components/0/kind: unknown Kind value \"MEDIUM\""},
        BrokenCase{
            "MissingReference",
            R"({"entities": [{"components": [{"type": "Everything", "target": "#ghost"}]}]})",
            "scenes/Broken.json: /entities/0/components/0/target: no entity with id \"ghost\" in this file"},
        BrokenCase{"WrongRecordFieldType",
                   R"({"entities": [{"components": [{"type": "Everything", "hit": {"damage": true}}]}]})",
                   "/entities/0/components/0/hit/damage: expected an integer, got a bool"},
        BrokenCase{"MissingAsset",
                   R"({"entities": [{"components": [{"type": "Everything", "prefab": "@Missing"}]}]})",
                   "/entities/0/components/0/prefab: no asset \"Missing\" of the wanted kind"},
        BrokenCase{"UnknownLayer",
                   R"({"entities": [{"components": [{"type": "Everything", "mask": ["Nowhere"]}]}]})",
                   "/entities/0/components/0/mask/0: unknown layer \"Nowhere\""},
        BrokenCase{"ShortVector", R"({"entities": [{"position": [1, 2]}]})",
                   "/entities/0/position: expected an array of 3 numbers, got an array"},
        BrokenCase{"UnknownEntityKey", R"({"entities": [{"name": "x", "colour": 1}]})",
                   "/entities/0/colour: unknown entity key \"colour\""},
        BrokenCase{"DuplicateId", R"({"entities": [{"id": "x"}, {"id": "x"}]})",
                   "/entities/1/id: duplicate id \"x\""},
        BrokenCase{"MalformedJson", R"({"entities": [{"name": "x",)", "scenes/Broken.json: malformed JSON"},
        BrokenCase{"NumberBeyondJson", R"({"entities": [{"position": 1E400}]})",
                   "scenes/Broken.json: malformed JSON"},
        BrokenCase{"NumberBeyondFloat",
                   R"({"entities": [{"components": [{"type": "Everything", "speed": 1e39}]}]})",
                   "/entities/0/components/0/speed: number out of range"},
        BrokenCase{"SceneNotAnObject", R"([1, 2])", "scenes/Broken.json: /: a scene must be an object"},
        BrokenCase{"JsonNestedTooDeep", nestedScene(200),
                   "scenes/Broken.json: arrays and objects nested deeper than 256 levels"},
        BrokenCase{"EntitiesNestedTooDeep", nestedScene(70),
                   "/children/0: entities nested deeper than 64 levels; left out"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(Loader, SettingsAssetProblemsNameTheirOwnPath) {
    TempAssets assets;
    assets.write("Resources/Tuning.json", R"({"type": "Tuning", "speed": "fast"})");
    assets.write("Resources/Odd.json", R"({"type": "Nope"})");
    TestWorld world({.assetsRoot = assets.root()});
    // A bad field doesn't lose the asset, which still loads. An unknown type does, as Odd shows
    // below, since there is no class to make.
    EXPECT_TRUE(Assets::load<Tuning>("Tuning"));
    EXPECT_TRUE(world.log().contains("Resources/Tuning.json: /speed: expected a number, got a string"));
    EXPECT_FALSE(Assets::tryLoad<Tuning>("Odd"));
    EXPECT_TRUE(world.log().contains("Resources/Odd.json: /type: unknown settings type \"Nope\""));
}

TEST_F(Loader, TemplateProblemsAreLoggedAtTheFirstSpawnOnly) {
    TestWorld world;
    // The second argument is only a name for the text; no such file is written.
    auto templ = Template::fromText(R"({"components": [{"type": "Nope"}]})", "Resources/Bad.json");
    world.scene().spawn(templ.get());
    // The same template object is spawned again, so the count of one covers repeated spawns of a
    // single template, not two templates with the same mistake.
    world.scene().spawn(templ.get());
    EXPECT_EQ(world.log().count("unknown component type \"Nope\""), 1);
}
