// One process-wide generator (xoshiro128**), so a seed reproduces a whole run on any platform.
#include "engine/Random.h"

namespace engine {
namespace {
struct Generator {
    uint32_t s[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x85a308d3u};
    uint64_t seed = 0;
};
Generator& gen() {
    static Generator g;
    return g;
}
// k must lie between 1 and 31; at 0 the right shift would be by 32, which is undefined.
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seed(uint64_t seed) {
    auto& g = gen();
    g.seed = seed;
    uint64_t x = seed;
    // Each 64-bit output fills two words. The two outputs always differ, so the state cannot
    // become all zero, which next() would never leave.
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = splitmix(x);
        g.s[i] = static_cast<uint32_t>(v);
        g.s[i + 1] = static_cast<uint32_t>(v >> 32);
    }
}

uint64_t Random::currentSeed() {
    return gen().seed;
}

uint32_t Random::next() {
    auto& s = gen().s;
    const uint32_t result = rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

// The top 32 bits of next() * span lie in 0 to span - 1, so max is excluded: for range(1, 7), a
// draw of 0x80000000 gives 3 and the result is 4. An empty range returns min without drawing.
int Random::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32));
}

float Random::range(float min, float max) {
    // 24 bits fit a float exactly, and dividing by 2^24 - 1 lets t reach 1.
    const float t = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u);
    return min + (max - min) * t;
}

float Random::value01() {
    // Dividing by 2^24 instead keeps the result below 1.
    return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace engine
