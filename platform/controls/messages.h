#pragma once
// A message sent to a control (synchronously, through its Perform), and the
// numbers of the class library's control messages the system uses.

#include <cstdint>

namespace platform {

struct TMessage {
    std::uint32_t Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

constexpr std::uint32_t CM_MOUSEENTER = 45075;
constexpr std::uint32_t CM_MOUSELEAVE = 45076;

} // namespace platform
