#pragma once
// Whether the pools that keep freed blocks for the next user (the lock
// sections' pool, the ring queues' keeper) keep them. Under AddressSanitizer
// they hand every block straight back to the heap, so that a use after free
// or an overrun of a pooled block is caught as the heap would catch it.

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPoolsKeepBlocks = false;
#else
inline constexpr bool kPoolsKeepBlocks = true;
#endif

} // namespace platform
