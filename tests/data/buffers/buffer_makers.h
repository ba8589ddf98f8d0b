#pragma once
// Buffers made from literal values, for the buffer tests.

#include <cstdint>
#include <vector>

#include "data/buffers/block_buffer.h"
#include "data/buffers/real_buffer.h"

namespace buffers_test {

inline platform::Ref<TNZBlockBuffer> Bytes(std::vector<std::uint8_t> values)
{
    return TNZBlockBuffer::CreateData(values.data(), static_cast<std::uint32_t>(values.size()));
}

inline platform::Ref<TNZRealBuffer> Real(std::vector<double> values)
{
    return TNZRealBuffer::CreateData(values.data(), static_cast<std::uint32_t>(values.size()));
}

} // namespace buffers_test
