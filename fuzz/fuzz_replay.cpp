// Feeds arbitrary bytes to the replay file reader: a broken recording is refused with a message, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool quiet = (engine::Log::setConsole(false), true);
    [[maybe_unused]] auto recording = engine::InputRecording::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay");
    engine::Log::reset();
    return 0;
}
