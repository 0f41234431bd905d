// The hasher behind the state hash: a 64-bit FNV-1a over the bytes of every value fed in, so two runs that
// reach the same world reach the same number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

/// Feeds values into a 64-bit FNV-1a hash.
class StateHasher {
public:
    /// Feeds raw bytes.
    void bytes(const void* data, size_t size);
    /// Feeds an unsigned number.
    void u64(uint64_t v) { bytes(&v, sizeof v); }
    /// Feeds a signed number.
    void i64(int64_t v) { bytes(&v, sizeof v); }
    /// Floats are hashed by bit pattern, with -0 folded into +0.
    void f32(float v);
    /// Doubles likewise, at their full precision.
    void f64(double v);
    /// Feeds a string with its length, so "ab" + "c" differs from "a" + "bc".
    void str(std::string_view s);
    /// The hash so far.
    [[nodiscard]] uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace engine
