// Texture assets (Textures/NAME.png) and the built-in textures.
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace engine {
namespace {
constexpr int kBlobSize = 64;
// Limits of a picture file and of the picture in it: a small file may unpack into gigabytes.
constexpr size_t kMaxPngBytes = size_t{64} << 20;
// At this limit a picture unpacks to 8192 * 8192 * 4 bytes, which is 256 MiB.
constexpr int kMaxPngSide = 8192;

std::shared_ptr<Asset> loadPng(const std::string& path, const std::string& file) {
    std::string bytes;
    std::string error;
    if (!Assets::readFile(path, bytes, kMaxPngBytes, error)) {
        Log::dataError(file, "", error);
        return nullptr;
    }
    // Compares the first eight bytes with the PNG signature. A file shorter than that compares
    // unequal too, so an empty one ends here.
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        Log::dataError(file, "", "not a PNG picture");
        return nullptr;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // Reads only the picture's header, so an oversized one is refused before the decoder allocates
    // its pixels.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &w, &h, &channels) ||
        w <= 0 || h <= 0 || w > kMaxPngSide || h > kMaxPngSide) {
        Log::dataError(file, "",
                       "not a PNG picture of at most " + std::to_string(kMaxPngSide) + " pixels a side");
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, which the size computed below relies on;
    // `channels` still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        Log::dataError(file, "", std::string("not a PNG picture: ") + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    // Widening the width first makes the whole product size_t. The pixels are copied, so stb's
    // buffer can be freed right after.
    texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return texture;
}

// The initialiser registers the loader during static initialisation; the variable itself is not
// read.
[[maybe_unused]] const bool g_registered = Assets::registerKind("Textures", ".png", &loadPng);

std::shared_ptr<const Texture> makeBlob() {
    auto t = std::make_shared<Texture>();
    t->setAssetName("Blob");
    t->width = kBlobSize;
    t->height = kBlobSize;
    t->rgba.resize(static_cast<size_t>(kBlobSize) * kBlobSize * 4);
    for (int y = 0; y < kBlobSize; ++y)
        for (int x = 0; x < kBlobSize; ++x) {
            // Takes the pixel's centre into -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so
            // the blob is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kBlobSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kBlobSize * 2.0f - 1.0f;
            // Corners lie about 1.39 from the centre. Without the clamp the curve below would turn
            // back up there, to about 0.58, and leave visible corners.
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            // Smooth fall-off with a soft shoulder: dark in the middle, nothing at the rim.
            const float s = 1.0f - r * r * (3.0f - 2.0f * r);
            uint8_t* p = &t->rgba[(static_cast<size_t>(y) * kBlobSize + x) * 4];
            // The colour stays white so that the tint multiplied in by the shader decides it; only
            // alpha carries the shape.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(s * 255.0f));
        }
    return t;
}
}  // namespace

std::shared_ptr<const Texture> Texture::blob() {
    // Built on the first call and shared by all later ones; C++ makes this initialisation
    // thread-safe.
    static const std::shared_ptr<const Texture> t = makeBlob();
    return t;
}

std::shared_ptr<const Texture> Texture::white() {
    static const std::shared_ptr<const Texture> t = [] {
        auto w = std::make_shared<Texture>();
        w->setAssetName("White");
        w->width = 1;
        w->height = 1;
        w->rgba = {255, 255, 255, 255};
        return w;
    }();
    return t;
}

std::shared_ptr<const Texture> Texture::builtIn(std::string_view name) {
    if (name == "Blob") return blob();
    if (name == "White") return white();
    return nullptr;
}

}  // namespace engine
