// The test world and the temporary assets folder.
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Random.h"
#include "engine/Resets.h"
#include "engine/standard/StandardServices.h"
#include "game/KnockaboutGame.h"

namespace testing_support {

TestWorld::TestWorld(TestWorldOptions options) : frameSeconds_(options.frameSeconds) {
    // Clears what earlier tests left in process-wide state before the engine is built; the fixed
    // seed then gives every world the same random sequence.
    engine::Resets::runAll();
    engine::Log::reset();
    engine::Log::setConsole(false);
    engine::Random::seed(0);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{options.assetsRoot});
    if (options.standardServices) engine::installStandardServices(*engine_, {.headless = true});
    if (options.game) engine_->startGame(std::make_unique<game::KnockaboutGame>());
}

TestWorld::~TestWorld() {
    // The engine goes first, so that anything its teardown still touches is reset afterwards.
    engine_.reset();
    engine::Resets::runAll();
    engine::Log::reset();
    engine::Log::setConsole(true);
}

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->frame(frameSeconds_);
}

void TestWorld::advance(double seconds) {
    // Frame times add up with rounding errors. Without the small allowance, a sum a hair below the
    // target would cost one frame too many. Time moves in whole frames, so the end may be overshot
    // by part of one.
    const double end = engine_->clock().realTime + seconds - 1e-9;
    while (engine_->clock().realTime < end) engine_->frame(frameSeconds_);
}

engine::Entity& TestWorld::entity(const std::string& name, engine::Entity* parent) {
    return scene().createEntity(name, parent);
}

// The process id separates test programs running at once, and the counter separates folders within
// one program.
TempAssets::TempAssets() {
    static int counter = 0;
    root_ = (std::filesystem::temp_directory_path() /
             ("knockabout-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                .string();
    std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

// Creates the folders on the way and replaces an existing file; the text is on disk when the call
// returns.
void TempAssets::write(const std::string& relativePath, const std::string& text) {
    const auto path = std::filesystem::path(root_) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace testing_support
