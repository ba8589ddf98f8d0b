#pragma once
// A block of bytes against inaccessible guard pages, so that any read or
// write past its first or its last byte faults (in every build, not only
// under the sanitizers); the slack on the other side holds sentinel bytes
// that can be checked after a call. A block of 0 bytes lies on a guard page:
// any touch at all faults.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <new>

namespace testsupport {

inline constexpr unsigned char kSentinel = 0xA7;

// A block of bytes between two PROT_NONE pages. With AtEnd the last byte abuts
// the page after (catches overruns); otherwise the first byte abuts the page
// before (catches underruns). The slack on the other side holds sentinels.
class GuardedBytes {
public:
    GuardedBytes(std::size_t bytes, bool atEnd)
    {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t body = (bytes + page_ - 1) / page_ * page_;
        total_ = body + 2 * page_;
        void* map = mmap(nullptr, total_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) throw std::bad_alloc();
        base_ = static_cast<unsigned char*>(map);
        mprotect(base_, page_, PROT_NONE);
        mprotect(base_ + page_ + body, page_, PROT_NONE);
        std::memset(base_ + page_, kSentinel, body);
        data_ = atEnd ? base_ + page_ + body - bytes : base_ + page_;
        bytes_ = bytes;
        body_ = body;
    }
    ~GuardedBytes() { munmap(base_, total_); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    unsigned char* data() const { return data_; }
    std::size_t size() const { return bytes_; }
    // The sentinels outside [data, data + size) are intact.
    bool SlackIntact() const
    {
        for (unsigned char* p = base_ + page_; p < data_; ++p)
            if (*p != kSentinel) return false;
        for (unsigned char* p = data_ + bytes_; p < base_ + page_ + body_; ++p)
            if (*p != kSentinel) return false;
        return true;
    }

private:
    std::size_t page_ = 0, total_ = 0, body_ = 0, bytes_ = 0;
    unsigned char* base_ = nullptr;
    unsigned char* data_ = nullptr;
};

} // namespace testsupport
