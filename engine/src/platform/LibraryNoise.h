// Holds standard error in a temporary file while SDL probes for displays and sound devices that may not
// be there: the libraries behind it (Wayland, ALSA) complain on the terminal about every one they miss,
// which reads as a failure to someone whose game then runs fine.
#pragma once

#include <cstdio>
#include <string>

namespace engine::platform {

class LibraryNoise {
public:
    /// Starts holding standard error (on Linux; elsewhere it passes through).
    LibraryNoise();
    /// Passes on what was held as detail lines, if `finish` did not already.
    ~LibraryNoise();
    LibraryNoise(const LibraryNoise&) = delete;
    LibraryNoise& operator=(const LibraryNoise&) = delete;

    /// Gives standard error back. What the libraries wrote goes to the terminal as it was when it
    /// `matters` (what they tried failed where it was expected to work), else to the detail log.
    void finish(bool matters);

private:
    [[nodiscard]] std::string release();

    std::FILE* held_ = nullptr;
    int savedStderr_ = -1;
};

}  // namespace engine::platform
