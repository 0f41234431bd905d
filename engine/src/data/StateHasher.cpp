// FNV-1a over bytes; floats by bit pattern so equal values hash equal on every run.
#include "engine/StateHasher.h"

#include <cstring>

namespace engine {

void StateHasher::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

void StateHasher::f32(float v) {
    if (v == 0.0f) v = 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    bytes(&bits, sizeof bits);
}

void StateHasher::f64(double v) {
    if (v == 0.0) v = 0.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    bytes(&bits, sizeof bits);
}

void StateHasher::str(std::string_view s) {
    u64(s.size());
    bytes(s.data(), s.size());
}

}  // namespace engine
