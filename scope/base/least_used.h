#pragma once
// How a new display element picks its colour or its pair of partners: the
// candidate that the fewest existing elements use, the first of equally
// used ones in list order. Counting starts from a bound of 22000, so some
// candidate is always chosen.

#include <array>

#include "platform/graphics/colors.h"

// Channels, cursors, channel links and marker groups: 14 colours (aqua
// twice, so its second entry is never the first least used).
inline constexpr std::array<platform::TColor, 14> kNZElementPalette = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00,
                                                                       0xF0FBFF, 0x008080, 0xFFFFFF, 0xC0C0C0, 0x800080,
                                                                       0xFF00FF, 0xFFFF00, 0x808000, 0x800000};

// Zones and ellipses (pen colours): 10 colours.
inline constexpr std::array<platform::TColor, 10> kNZZonePalette = {0xFFFF00, 0xF0FBFF, 0x008080, 0xFFFFFF, 0xC0C0C0,
                                                                    0x800080, 0xFF00FF, 0xFFFF00, 0x808000, 0x800000};

inline constexpr int kNZLeastUsedBound = 22000;

// The first candidate index with the smallest ACount(index); AFallback when
// every count reaches the bound.
template <class Count>
int LeastUsedIndex(int ACandidates, Count ACount, int AFallback = 0)
{
    int best = kNZLeastUsedBound;
    int chosen = AFallback;
    for (int i = 0; i < ACandidates; ++i) {
        const int n = ACount(i);
        if (n < best) {
            best = n;
            chosen = i;
        }
    }
    return chosen;
}

template <std::size_t N, class Count>
platform::TColor LeastUsedColor(const std::array<platform::TColor, N>& APalette, Count AUses)
{
    return APalette[static_cast<std::size_t>(
        LeastUsedIndex(static_cast<int>(N), [&](int i) { return AUses(APalette[static_cast<std::size_t>(i)]); }))];
}

// The pair i < j of ACandidates that ALinks(i, j) counts least (in either
// direction); false with fewer than two candidates.
template <class Count>
bool LeastUsedPair(int ACandidates, Count ALinks, int& AFirst, int& ASecond)
{
    int best = kNZLeastUsedBound;
    bool found = false;
    for (int i = 0; i < ACandidates; ++i)
        for (int j = i + 1; j < ACandidates; ++j) {
            const int n = ALinks(i, j);
            if (n < best) {
                best = n;
                AFirst = i;
                ASecond = j;
                found = true;
            }
        }
    return found;
}
