// Asset files that are not what their name says: folders, text where a picture or sound belongs, files
// too large. Each is refused with a message naming the file; none is parsed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Assets.h"
#include "engine/JsonFile.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {
struct WrongFileCase {
    /// The case's name in the test list.
    const char* name;
    /// The asset's file, under the assets folder.
    const char* file;
    /// What the file holds; null makes it a folder.
    std::function<std::string()> contents;
    /// Loads the asset by name; whether it loaded.
    std::function<bool()> load;
    const char* message;
};
void PrintTo(const WrongFileCase& c, std::ostream* out) {
    *out << c.name;
}

class AssetFiles : public ::testing::TestWithParam<WrongFileCase> {};

std::string text() {
    return "just some words\n";
}
std::string tooLargeJson() {
    return "[" + std::string(kMaxJsonBytes, ' ') + "]";
}
bool loadTexture() {
    return Assets::load<Texture>("Thing") != nullptr;
}
bool loadClip() {
    return Assets::load<AudioClip>("Thing") != nullptr;
}
bool loadController() {
    return Assets::load<AnimatorController>("Thing") != nullptr;
}
bool loadText() {
    return Assets::load<TextAsset>("Thing") != nullptr;
}
}  // namespace

TEST_P(AssetFiles, AFileOfTheWrongKindIsRefusedWithItsName) {
    const WrongFileCase& c = GetParam();
    TempAssets assets;
    if (c.contents) {
        assets.write(c.file, c.contents());
    } else {
        std::filesystem::create_directories(std::filesystem::path(assets.root()) / c.file);
        assets.write(std::string(c.file) + "/inside.txt", "x");
    }
    TestWorld world({.assetsRoot = assets.root()});
    EXPECT_FALSE(c.load());
    EXPECT_TRUE(world.log().contains(c.message))
        << (world.log().lines().empty() ? "" : world.log().lines()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    , AssetFiles,
    ::testing::Values(
        WrongFileCase{"TextAsPicture", "Textures/Thing.png", text, loadTexture,
                      "Textures/Thing.png: not a PNG picture"},
        WrongFileCase{
            "PictureOfTooManyPixels", "Textures/Thing.png",
            [] {
                // A PNG header claiming 100000 x 100000 pixels: refused before anything unpacks.
                return std::string(
                           "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29) +
                       std::string(4, '\0');
            },
            loadTexture, "Textures/Thing.png: not a PNG picture of at most 8192 pixels a side"},
        WrongFileCase{"FolderAsPicture", "Textures/Thing.png", nullptr, loadTexture,
                      "Textures/Thing.png: not a regular file"},
        WrongFileCase{"TextAsSound", "Audio/Thing.wav", text, loadClip,
                      "Audio/Thing.wav: not a RIFF WAVE file"},
        WrongFileCase{"FolderAsSound", "Audio/Thing.wav", nullptr, loadClip,
                      "Audio/Thing.wav: not a regular file"},
        WrongFileCase{"FolderAsController", "Animation/Thing.controller.json", nullptr, loadController,
                      "Animation/Thing.controller.json: not a regular file"},
        WrongFileCase{"JsonTooLarge", "Animation/Thing.controller.json", tooLargeJson, loadController,
                      "more than the 16777216 allowed"},
        WrongFileCase{"TextTooLarge", "Resources/Thing.txt", tooLargeJson, loadText,
                      "Resources/Thing.txt: the file is 16777218 bytes"}),
    [](const ::testing::TestParamInfo<WrongFileCase>& info) { return std::string(info.param.name); });
