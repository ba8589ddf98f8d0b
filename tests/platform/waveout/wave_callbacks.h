/*
 * Keeps a locked list of the messages a device reports, and builds format records to open devices
 * with. A test passes Callbacks::Entry as the callback and the Callbacks object as its instance;
 * Entry appends each message and wakes WaitForCount, after which Messages or Count read the list.
 * The instance is passed as a bare pointer, so the object must outlive the last message sent to
 * it.
 */
#pragma once
// Collects the messages a wave-output device sends to its callback, and waits
// for them with a time limit.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/waveout/wave_types.h"

namespace wavetest {

struct Message {
    std::uint32_t message;
    platform::waveout::WaveHeader* header;
};

class Callbacks {
public:
    static void Entry(platform::waveout::Handle, std::uint32_t message, void* instance,
                      platform::waveout::WaveHeader* header)
    {
        auto* self = static_cast<Callbacks*>(instance);
        {
            std::lock_guard lock(self->mutex_);
            self->messages_.push_back({message, header});
        }
        // Notified after the lock is released, so a woken waiter does not at once block on the
        // mutex.
        self->cv_.notify_all();
    }

    // False when fewer than `count` messages arrived within five seconds.
    bool WaitForCount(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        // The count is also tested before the first sleep, so messages that came earlier satisfy
        // the wait at once.
        return cv_.wait_for(lock, std::chrono::seconds(5), [&] { return messages_.size() >= count; });
    }

    std::vector<Message> Messages()
    {
        std::lock_guard lock(mutex_);
        return messages_;
    }

    std::size_t Count(std::uint32_t message)
    {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        for (const Message& m : messages_)
            n += m.message == message;
        return n;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Message> messages_;
};

// A little-endian wave format record, built byte by byte as a file holds it.
inline std::vector<std::uint8_t> FormatRecord(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                              std::uint16_t bits, bool extensible = false,
                                              std::uint16_t subTag = platform::waveout::kFormatPcm)
{
    std::vector<std::uint8_t> r;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            r.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Multiplied before the division: 2 * 16 / 8 gives 4 bytes a frame.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    put(extensible ? platform::waveout::kFormatExtensible : tag, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * block, 4);
    put(block, 2);
    put(bits, 2);
    // The size of what follows: the 2 + 4 + 4 bytes put below and the 12-byte tail make 22.
    put(extensible ? 22 : 0, 2);
    if (extensible) {
        put(bits, 2);
        put(channels == 1 ? 4 : 3, 4);
        put(subTag, 4);
        const std::uint8_t tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        r.insert(r.end(), tail, tail + 12);
    }
    return r;
}

} // namespace wavetest
