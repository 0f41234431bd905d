// Checked file output: C stdio, with errno's reason in the message.
#include "engine/OutputFile.h"

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {
// Must run right after the failing call, before another library call can change errno.
std::string reasonFromErrno(const char* step) {
    return std::string(step) + " failed (" + std::strerror(errno) + ")";
}
}  // namespace

// The outcome goes unreported here; a caller who needs it calls close() first.
OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
}

bool OutputFile::open(const std::string& path) {
    if (file_) std::fclose(file_);
    path_ = path;
    bytes_ = 0;
    ok_ = true;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        ok_ = false;
        Log::writeError(path_, reasonFromErrno("opening"));
        return false;
    }
    return true;
}

// Only the first failure is logged. ok_ then stays false until the next open(), so later writes do
// nothing and close() returns false.
void OutputFile::fail(std::string_view reason) {
    if (!ok_) return;
    ok_ = false;
    Log::writeError(path_, reason);
}

bool OutputFile::write(const void* data, size_t bytes) {
    if (!file_ || !ok_) return false;
    if (bytes > 0 && std::fwrite(data, 1, bytes, file_) != bytes) {
        fail(reasonFromErrno("writing"));
        return false;
    }
    bytes_ += bytes;
    return true;
}

bool OutputFile::writeAt(uint64_t offset, const void* data, size_t bytes) {
    if (!file_ || !ok_) return false;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
        fail(reasonFromErrno("seeking"));
        return false;
    }
    const bool written = bytes == 0 || std::fwrite(data, 1, bytes, file_) == bytes;
    if (!written) fail(reasonFromErrno("writing"));
    // Back to the end, so the next write() appends again. bytes_ is not raised by what is written
    // here.
    if (std::fseek(file_, 0, SEEK_END) != 0) fail(reasonFromErrno("seeking"));
    return ok_;
}

bool OutputFile::close() {
    if (!file_) return false;
    // Buffered bytes meet a full disk only here.
    if (std::fflush(file_) != 0) fail(reasonFromErrno("flushing"));
    if (std::fclose(file_) != 0) fail(reasonFromErrno("closing"));
    // Cleared even after a failure, as fclose ends the stream either way and the destructor must
    // not close it again.
    file_ = nullptr;
    return ok_;
}

bool OutputFile::writeWhole(const std::string& path, std::string_view contents) {
    OutputFile out;
    if (!out.open(path)) return false;
    // The result can be dropped: a failed write clears ok_, which close() returns.
    out.write(contents);
    return out.close();
}

}  // namespace engine
