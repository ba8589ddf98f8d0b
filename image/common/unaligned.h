#pragma once
// Elements of rows that a caller's byte step may leave at any address: read
// and written through byte copies, which compile to the same plain loads and
// stores on this platform but never assume the element's alignment.

#include <cstddef>
#include <cstring>

namespace own {

// Element i of the row starting at `row` (any address).
template <class T>
inline T LoadElement(const void* row, std::ptrdiff_t i)
{
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(row) + i * static_cast<std::ptrdiff_t>(sizeof(T)), sizeof v);
    return v;
}

template <class T>
inline void StoreElement(void* row, std::ptrdiff_t i, T v)
{
    std::memcpy(static_cast<unsigned char*>(row) + i * static_cast<std::ptrdiff_t>(sizeof(T)), &v, sizeof v);
}

} // namespace own
