// The sandbox scene as the app runs it: headless, off-screen screenshot and WAV output, no data errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb/stb_image.h>
#include <unistd.h>

namespace {

TEST(SandboxSmoke, HeadlessRunWritesAFrameAndASoundFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("knockabout-smoke-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "frame.png").string();
    const std::string wav = (dir / "sound.wav").string();
    const std::string command = std::string(KNOCKABOUT_APP_PATH) +
                                " --headless --scene Sandbox --seconds 0.5" + " --screenshot " + png +
                                " --audio-out " + wav + " > " + (dir / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "exit code 0: the scene loads with no data errors";

    int w = 0;
    int h = 0;
    int channels = 0;
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()), &w, &h, &channels));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Half a second of 16-bit stereo at 44.1 kHz after a 44-byte header.
    EXPECT_NEAR(static_cast<double>(std::filesystem::file_size(wav)), 44.0 + 0.5 * 44100 * 4,
                44100 * 4 / 60.0);
    std::filesystem::remove_all(dir);
}

}  // namespace
