// Standard error held in a temporary file through dup2, and given back with what was written to it.
#include "platform/LibraryNoise.h"

#include <sstream>

#include "engine/Log.h"

#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine::platform {

LibraryNoise::LibraryNoise() {
#if defined(__linux__)
    // Text buffered before the hold must go to the real terminal now, or a later flush would send
    // it into the file.
    std::fflush(stderr);
    held_ = std::tmpfile();
    if (!held_) return;
    savedStderr_ = dup(STDERR_FILENO);
    // A failure undoes each step already taken; the null `held_` then makes `release` return an
    // empty text.
    if (savedStderr_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) {
        if (savedStderr_ >= 0) close(savedStderr_);
        savedStderr_ = -1;
        std::fclose(held_);
        held_ = nullptr;
    }
#endif
}

LibraryNoise::~LibraryNoise() {
    finish(false);
}

std::string LibraryNoise::release() {
    std::string text;
#if defined(__linux__)
    if (!held_) return text;
    // Whatever is still buffered belongs to the held text, so it goes out before the descriptor is
    // switched back.
    std::fflush(stderr);
    dup2(savedStderr_, STDERR_FILENO);
    close(savedStderr_);
    savedStderr_ = -1;
    // Both descriptors share one file offset, which the writes left at the end.
    std::rewind(held_);
    char buffer[4096] = {};
    for (size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, held_)) > 0;) text.append(buffer, n);
    std::fclose(held_);
    held_ = nullptr;
#endif
    return text;
}

void LibraryNoise::finish(bool matters) {
    // A second call gets an empty text, so the destructor adds nothing after an explicit `finish`.
    const std::string text = release();
    if (text.empty()) return;
    if (matters) {
        std::fputs(text.c_str(), stderr);
        return;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) Log::detail(line);
}

}  // namespace engine::platform
