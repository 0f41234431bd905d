// Feeds arbitrary bytes to the replay file reader: a broken recording is refused with a message, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setConsole(false), true);
    (void)quiet;
    auto recording = engine::InputRecording::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay");
    (void)recording;
    engine::Log::reset();
    return 0;
}
