#pragma once
// The 64-bit FNV-1a hash the benchmarks print of their results, so that a
// change meant to keep every bit can be seen to keep them.

#include <cstddef>
#include <cstdint>

namespace benchhash {

constexpr std::uint64_t kFnvStart = 14695981039346656037ull;

// AHash carried on over ABytes bytes at AData.
inline std::uint64_t Fnv(std::uint64_t AHash, const void* AData, std::size_t ABytes)
{
    const auto* p = static_cast<const unsigned char*>(AData);
    for (std::size_t i = 0; i < ABytes; ++i)
        AHash = (AHash ^ p[i]) * 1099511628211ull;
    return AHash;
}

} // namespace benchhash
