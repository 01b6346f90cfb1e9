/*
 * Keeps one list of reset functions, filled through RegisterInstanceReset, and ResetInstances runs
 * each in the order registered.
 */
#include "Instance.h"

#include <vector>

namespace engine {
namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void detail::RegisterInstanceReset(void (*reset)()) { Resets().push_back(reset); }

void ResetInstances() {
    for (auto* reset : Resets()) reset();
}

}  // namespace engine
