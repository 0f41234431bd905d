// Feeds arbitrary bytes to the sound synthesiser as a description: problems are logged and a sound over
// budget is refused, never a crash or an endless allocation. The budget is small here so that each input
// stays quick; the refusal paths are the same.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/SoundSynth.h"
#include "engine/JsonFile.h"
#include "engine/LoadContext.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool quiet = (engine::Log::setConsole(false), true);
    nlohmann::json description;
    if (engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.sound.json",
                          description) &&
        description.is_object()) {
        engine::LoadContext ctx("fuzz.sound.json");
        std::vector<float> samples;
        engine::SoundSynth::render(description, ctx, samples, {.maxSeconds = 2.0, .maxWorkSeconds = 8.0});
    }
    engine::Log::reset();
    return 0;
}
