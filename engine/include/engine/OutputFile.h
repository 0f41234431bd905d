// A file the run writes (a screenshot, the sound, a recording), with every step checked: opening, each
// write, the flush and the close. A full disk or a vanished folder shows as a failure, never as success;
// the first failure is logged once as a write error, naming the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Creates or truncates `path`; false (logged) when it cannot be opened.
    bool open(const std::string& path);
    /// Appends bytes; false once any write has failed.
    bool write(const void* data, size_t bytes);
    /// Appends text.
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    /// Overwrites bytes at `offset` from the start (a header whose sizes are known at the end), then
    /// goes back to the end.
    bool writeAt(uint64_t offset, const void* data, size_t bytes);
    /// Flushes and closes; true when every step since open succeeded.
    bool close();
    /// Logs a failure of the caller's own (a size limit reached) as this file's write error.
    void fail(std::string_view reason);
    /// Whether a file is open (until close).
    [[nodiscard]] bool isOpen() const { return file_ != nullptr; }
    /// Whether every step so far succeeded.
    [[nodiscard]] bool ok() const { return ok_; }
    /// Bytes written so far.
    [[nodiscard]] uint64_t bytes() const { return bytes_; }
    /// The file's path, for messages.
    [[nodiscard]] const std::string& path() const { return path_; }

    /// Writes a whole file at once; false (logged) on any failure.
    static bool writeWhole(const std::string& path, std::string_view contents);

private:
    /// The open file; null before open and after close.
    std::FILE* file_ = nullptr;
    std::string path_;
    uint64_t bytes_ = 0;
    /// False from the first failed step on; later writes are refused.
    bool ok_ = true;
};

}  // namespace engine
