#pragma once
// Shuffles a list in place with the game's random source (Fisher-Yates).

#include <utility>
#include <vector>

#include "engine/Random.h"

namespace game::util {

class ListShuffle {
public:
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            const int j = engine::Random::Range(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace game::util
