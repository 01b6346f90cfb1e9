#include "Random.h"

namespace engine {
namespace {
std::mt19937_64 generator{0x7b0b3e11ULL};
}

void Random::Seed(uint64_t seed) { generator.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(generator);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Engine() { return generator; }

}  // namespace engine
