#pragma once
// Kernel tables generated from one template: entry I of a table is
// &Entry<I>::Run, so every member is an instance of the same pattern and the
// per-pixel loops carry no type, layout or mode test. The warp kernel tables
// share one index: 18 x element type (0 8u, 1 32f) + 3 x layout + mode.

#include "primitives/binding/ipp_types.h"

#include <cstddef>
#include <type_traits>
#include <utility>

template <class Fn, std::size_t N>
struct KernelArray {
    Fn entries[N];
};

template <class Fn, template <int> class Entry, std::size_t... I>
constexpr KernelArray<Fn, sizeof...(I)> MakeKernelArray(std::index_sequence<I...>)
{
    return {{&Entry<static_cast<int>(I)>::Run...}};
}

template <int Index>
using WarpKernelElement = std::conditional_t<Index / 18 == 0, Ipp8u, Ipp32f>;
constexpr int WarpKernelLayout(int index) { return index % 18 / 3; }
constexpr int WarpKernelMode(int index) { return index % 3; }
