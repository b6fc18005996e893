#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The game's one source of randomness; seeded by tests and by `--seed`.
class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
    }
    // Uniform in [0, 1).
    float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(engine_); }
    std::mt19937_64& Engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
