#include "platform/base/format_settings.h"

#include <atomic>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace platform {
namespace {

// Up to 4 bytes and a terminating zero in one integer word, so readers on
// any thread take it without a lock (an atomic of a plain integer needs no
// atomics library under any compiler).
using Packed = std::uint64_t;
static_assert(std::atomic<Packed>::is_always_lock_free);

constexpr std::size_t kMaxSeparatorBytes = 4;

Packed Pack(std::string_view Text)
{
    char bytes[sizeof(Packed)] = {};
    std::memcpy(bytes, Text.data(), Text.size());
    Packed packed;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}

std::string Unpack(Packed Value)
{
    char bytes[sizeof(Packed)];
    std::memcpy(bytes, &Value, sizeof bytes);
    return std::string(bytes, strnlen(bytes, sizeof bytes));
}

// The user's separator from the environment alone: a locale object of its
// own reads LC_ALL, LC_NUMERIC and LANG without touching the process's
// current locale.
bool FromUserLocale(Packed& Out)
{
    Out = Pack(".");
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return false;
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    const std::size_t length = radix ? std::strlen(radix) : 0;
    if (length > 0 && length <= kMaxSeparatorBytes) Out = Pack({radix, length});
    freelocale(user);
    return true;
}

std::atomic<Packed>& Setting()
{
    static std::atomic<Packed> setting{[] {
        Packed packed = 0;
        FromUserLocale(packed);
        return packed;
    }()};
    return setting;
}

} // namespace

std::string DecimalSeparator() { return Unpack(Setting().load(std::memory_order_relaxed)); }

void SetDecimalSeparator(std::string_view Separator)
{
    if (Separator.empty() || Separator.size() > kMaxSeparatorBytes) return;
    Setting().store(Pack(Separator), std::memory_order_relaxed);
}

bool LoadFormatSettings()
{
    Packed packed = 0;
    const bool found = FromUserLocale(packed);
    Setting().store(packed, std::memory_order_relaxed);
    return found;
}

} // namespace platform
