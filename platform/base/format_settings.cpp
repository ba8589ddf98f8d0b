#include "platform/base/format_settings.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace platform {
namespace {

// Up to 4 bytes and a terminating zero in one word, so readers on any thread
// take it without a lock.
using Packed = std::array<char, 8>;
static_assert(std::atomic<Packed>::is_always_lock_free);

constexpr std::size_t kMaxSeparatorBytes = 4;

Packed Pack(std::string_view Text)
{
    Packed packed{};
    std::copy(Text.begin(), Text.end(), packed.begin());
    return packed;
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
        Packed packed;
        FromUserLocale(packed);
        return packed;
    }()};
    return setting;
}

} // namespace

std::string DecimalSeparator() { return Setting().load(std::memory_order_relaxed).data(); }

void SetDecimalSeparator(std::string_view Separator)
{
    if (Separator.empty() || Separator.size() > kMaxSeparatorBytes) return;
    Setting().store(Pack(Separator), std::memory_order_relaxed);
}

bool LoadFormatSettings()
{
    Packed packed;
    const bool found = FromUserLocale(packed);
    Setting().store(packed, std::memory_order_relaxed);
    return found;
}

} // namespace platform
