#pragma once
// Elements of rows that a caller's byte step may leave at any address (a step
// not a multiple of the element size): moved as bytes, which compiles to one
// plain load or store and vectorises like a typed access, but never assumes
// the element's alignment.

#include <cstddef>
#include <cstring>

namespace own {

// Element i of the row starting at `row` (any address), of type T.
template <class T>
inline T LoadElement(const void* row, std::ptrdiff_t i)
{
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(row) + i * std::ptrdiff_t{sizeof(T)}, sizeof(T));
    return v;
}

template <class T>
inline T LoadElement(const T* row, std::ptrdiff_t i)
{
    return LoadElement<T>(static_cast<const void*>(row), i);
}

template <class T>
inline void StoreElement(void* row, std::ptrdiff_t i, T v)
{
    std::memcpy(static_cast<unsigned char*>(row) + i * std::ptrdiff_t{sizeof(T)}, &v, sizeof(T));
}

template <class T>
inline void StoreElement(T* row, std::ptrdiff_t i, T v)
{
    StoreElement<T>(static_cast<void*>(row), i, v);
}

} // namespace own
