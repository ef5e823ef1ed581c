// Lexicographic comparison of whole-number keys, for the records' natural orders.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

// -1, 0 or 1 for the first pair that differs, 0 when all are equal.
inline int compareInOrder(std::initializer_list<std::pair<int64_t, int64_t>> keys) {
    for (const auto& [a, b] : keys)
        if (a != b) return a < b ? -1 : 1;
    return 0;
}

// Sorts records held by pointer in their natural order (the kind's compareTo).
template <class List>
void sortNatural(List& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->compareTo(*b) < 0; });
}
