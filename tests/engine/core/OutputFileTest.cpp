// Checked file output: a full disk or a missing folder is a logged failure, never a silent success.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "support/TestWorld.h"

// Files are written whole or piece by piece, and both the reported result and the bytes on disk
// are checked. Each failing path must return false, raise the error count by one and log one
// message that names the reason. The log capture and the count start afresh for every case, so one
// failure cannot hide in another's figures.
TEST(OutputFile, FailuresAreLoggedOnceAndReported) {
    testing_support::TempAssets dir;
    const struct {
        const char* name;
        std::string path;
        bool ok;
        const char* says;
    } cases[] = {
        {"a writable file", dir.root() + "/out.bin", true, ""},
        // Small writes are buffered: a full disk shows only when they are flushed.
        {"a full disk", "/dev/full", false, "/dev/full: cannot be written: flushing failed"},
        {"no such folder", dir.root() + "/no/out.bin", false, "out.bin: cannot be written: opening failed"},
        {"a folder", dir.root(), false, "cannot be written: opening failed"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        engine::Log::reset();
        EXPECT_EQ(engine::OutputFile::writeWhole(c.path, "twelve bytes"), c.ok) << c.name;
        EXPECT_EQ(engine::Log::writeErrorCount(), c.ok ? 0 : 1) << c.name;
        if (!c.ok) {
            EXPECT_EQ(log.count(c.says), 1) << c.name;
        }
    }
    std::ifstream in(dir.root() + "/out.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "twelve bytes");
    engine::Log::reset();
}

TEST(OutputFile, AHeaderWrittenLastLandsAtTheStart) {
    testing_support::TempAssets dir;
    const std::string path = dir.root() + "/out.bin";
    engine::OutputFile file;
    ASSERT_TRUE(file.open(path));
    file.write("....body");
    // Overwrites the four placeholder dots, and the next write still goes to the end of the file.
    file.writeAt(0, "head", 4);
    file.write("!");
    EXPECT_TRUE(file.close());
    // Eight bytes from the first write and one from the last; the four overwritten in place are
    // not counted again.
    EXPECT_EQ(file.bytes(), 9u);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "headbody!");
}
