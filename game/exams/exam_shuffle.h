#pragma once
// The shuffle every exam list goes through: from the end down, each entry swaps with one drawn
// from those not yet placed, through the caller's swap slot. A list of one or none stays.
#include <vector>

#include "engine/core/random.h"

template <class T>
void randomQuestion(std::vector<T>& list, T& bufferSlot) {
    const int n = static_cast<int>(list.size());
    if (n <= 1) return;
    for (int k = n; k >= 2; --k) {
        const int r = engine::randomRange(0, k);
        bufferSlot = list[static_cast<std::size_t>(k - 1)];
        list[static_cast<std::size_t>(k - 1)] = list[static_cast<std::size_t>(r)];
        list[static_cast<std::size_t>(r)] = bufferSlot;
    }
}
