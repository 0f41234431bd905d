// The WAV file device: its header matches what it holds, also when the file reaches the most a WAV's
// 32-bit sizes describe (a smaller limit stands in for 4 GiB here).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "support/TestWorld.h"

namespace {
// Assembles four bytes, lowest first: 90 01 00 00 (hex) gives 0x190, or 400. The inner cast to
// unsigned char keeps a byte of 0x80 or more from sign-extending over the higher bits. The string
// must hold at least at + 4 bytes.
uint32_t le32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}
}  // namespace

TEST(AudioDevice, AWavFilesHeaderMatchesWhatItHoldsUpToItsLimit) {
    const struct {
        const char* name;
        int frames;
        // Counts sample data only, without the 44-byte header. A stereo frame takes 4 bytes, so 90
        // frames make 360 bytes, and 150 frames make 600, which a limit of 400 cuts short.
        uint64_t limitBytes;
        uint32_t dataBytes;
        bool writeError;
    } cases[] = {
        {"within the limit", 90, 400, 360, false},
        {"at the limit", 100, 400, 400, false},
        {"past the limit", 150, 400, 400, true},
        {"no limit given", 150, engine::AudioDevice::kMaxWavDataBytes, 600, false},
    };
    for (const auto& c : cases) {
        testing_support::TempAssets dir;
        engine::LogCapture log;
        // The error count is shared by all cases, so each one starts it from zero.
        engine::Log::reset();
        const std::string path = dir.root() + "/out.wav";
        {
            std::string error;
            auto device = engine::AudioDevice::wavFile(path, error, c.limitBytes);
            ASSERT_TRUE(device) << error;
            const std::vector<float> stereo(static_cast<size_t>(c.frames) * 2, 0.25f);
            // Three writes, so the limit falls inside one of them.
            const int third = c.frames / 3;
            device->write(stereo.data(), third);
            device->write(stereo.data(), third);
            // The last write takes the remainder of the division: 100 frames go out as 33, 33 and
            // 34.
            device->write(stereo.data(), c.frames - 2 * third);
        }
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Stops here on a short file, before le32 would index past its end.
        ASSERT_EQ(bytes.size(), 44u + c.dataBytes) << c.name;
        EXPECT_EQ(le32(bytes, 4), 36u + c.dataBytes) << c.name;
        EXPECT_EQ(le32(bytes, 40), c.dataBytes) << c.name;
        EXPECT_EQ(engine::Log::writeErrorCount(), c.writeError ? 1 : 0) << c.name;
        EXPECT_EQ(log.contains("longer than a WAV file holds"), c.writeError) << c.name;
    }
    engine::Log::reset();
}
