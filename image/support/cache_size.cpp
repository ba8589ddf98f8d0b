/*
 * Finds the largest cache size named by CPUID leaf 2 and answers processor feature questions from
 * other leaves. QueryMaxCacheSize reads the registers once, passes them through CacheSizeFrom and
 * DecodeCacheDescriptors, and keeps the status and size in two atomics for later calls. The
 * decoding steps take registers as arguments, so they can be run on given values. The feature
 * queries keep nothing and execute CPUID on each call.
 */
#include "image/support/cache_size.h"

#include <cpuid.h>

#include <atomic>
#include <cstring>

namespace own {
namespace {

struct Descriptor {
    std::uint32_t code;
    std::int32_t size;
};

// Ordered by size, largest first, so the first match is the largest cache listed.
constexpr Descriptor kCacheDescriptorTable[] = {
    {0x47, 8388608}, {0x49, 4194304}, {0x29, 4194304}, {0x46, 4194304}, {0x25, 2097152}, {0x7D, 2097152},
    {0x85, 2097152}, {0x45, 2097152}, {0x23, 1048576}, {0x87, 1048576}, {0x7C, 1048576}, {0x78, 1048576},
    {0x84, 1048576}, {0x44, 1048576}, {0x22, 524288},  {0x7B, 524288},  {0x86, 524288},  {0x7F, 524288},
    {0x83, 524288},  {0x43, 524288},  {0x7A, 262144},  {0x82, 262144},  {0x3C, 262144},  {0x42, 262144},
    {0x79, 131072},  {0x39, 131072},  {0x3B, 131072},  {0x41, 131072},  {0, 0}};

// Must differ from the statuses CacheSizeFrom returns, or a stored answer would look like no
// answer.
constexpr int kNotQueried = 1;
constexpr IppStatus kCannotAsk = 36, kNoAnswer = 37;

// The size is stored before the status, and read after it.
std::atomic<int> cachedStatus{kNotQueried};
std::atomic<int> cachedSize{0};

// The vendor text is spread over ebx, edx, ecx in that order, not in register order.
bool IsGenuineIntel(const CpuidRegisters& leaf0)
{
    char vendor[12];
    std::memcpy(vendor, &leaf0.ebx, 4);
    std::memcpy(vendor + 4, &leaf0.edx, 4);
    std::memcpy(vendor + 8, &leaf0.ecx, 4);
    return std::memcmp(vendor, "GenuineIntel", 12) == 0;
}

std::uint32_t MaxBasicLeaf() { return Cpuid(0).eax; }

bool Leaf1Edx(int bit) { return (Cpuid(1).edx >> bit) & 1; }
bool Leaf1Ecx(int bit) { return (Cpuid(1).ecx >> bit) & 1; }

} // namespace

CpuidRegisters Cpuid(std::uint32_t leaf, std::uint32_t subleaf)
{
    CpuidRegisters r{};
    __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
}

// The low byte of eax must be 1 and is not a descriptor, so eax gives three bytes and the others
// four, at most 15. A register with its top bit set holds no valid descriptors. For eax =
// 0x007A7B01 and the rest 0, the candidates are 0x7B, 0x7A and zeros; 0x7B comes first in the
// table, so the result is 524288.
int DecodeCacheDescriptors(const CpuidRegisters& leaf2)
{
    if ((leaf2.eax & 0xFF) != 1) return -1;
    std::uint8_t candidates[15];
    int count = 0;
    const std::uint32_t regs[4] = {leaf2.eax, leaf2.ebx, leaf2.ecx, leaf2.edx};
    for (int r = 0; r < 4; ++r) {
        if ((regs[r] >> 31) != 0 || regs[r] == 0) continue;
        for (int b = r == 0 ? 1 : 0; b < 4; ++b)
            candidates[count++] = static_cast<std::uint8_t>(regs[r] >> (8 * b));
    }
    if (count == 0) return -1;
    for (const Descriptor* d = kCacheDescriptorTable; d->code != 0; ++d)
        for (int i = 0; i < count; ++i)
            if ((d->code & 0xFF) == candidates[i]) return d->size;
    return -1;
}

IppStatus CacheSizeFrom(const CpuidRegisters& leaf0, const CpuidRegisters& leaf2, int* size)
{
    if (leaf0.eax < 2 || !IsGenuineIntel(leaf0)) {
        *size = 0;
        return kCannotAsk;
    }
    const int answer = DecodeCacheDescriptors(leaf2);
    if (answer < 0) {
        *size = 0;
        return kNoAnswer;
    }
    *size = answer;
    return StatusOk;
}

IppStatus QueryMaxCacheSize(int* size)
{
    if (size == nullptr) return StatusNullPointer;
    // Acquire pairs with the release store below: a thread that sees a status also sees its size.
    // No lock is held, so threads arriving before that store each run the query.
    const int status = cachedStatus.load(std::memory_order_acquire);
    if (status != kNotQueried) {
        *size = cachedSize.load(std::memory_order_relaxed);
        return status;
    }
    // Every x86-64 processor has CPUID; leaf 2 is asked only where leaf 0 allows it.
    const CpuidRegisters leaf0 = Cpuid(0);
    const CpuidRegisters leaf2 = leaf0.eax >= 2 ? Cpuid(2) : CpuidRegisters{};
    int found = 0;
    const IppStatus result = CacheSizeFrom(leaf0, leaf2, &found);
    cachedSize.store(found, std::memory_order_relaxed);
    cachedStatus.store(result, std::memory_order_release);
    *size = found;
    return result;
}

bool HasTimeStampCounter() { return Leaf1Edx(4); }
bool HasMmx() { return Leaf1Edx(23); }
bool HasSse() { return Leaf1Edx(25); }
bool HasSse2() { return Leaf1Edx(26); }
bool HasSse3() { return Leaf1Ecx(0); }
bool HasSsse3() { return Leaf1Ecx(9); }
// The count in ebx bits 16 to 23 has meaning only when edx bit 28 is set, so that bit is tested
// first.
bool HasManyLogicalProcessors() { return Leaf1Edx(28) && ((Cpuid(1).ebx >> 16) & 0xFF) > 1; }
bool HasLongMode()
{
    // Leaf 0x80000000 reports the highest extended leaf, which must be known before the next one
    // is read.
    if (Cpuid(0x80000000).eax < 0x80000001) return false;
    return (Cpuid(0x80000001).edx >> 29) & 1;
}
int CoresPerPackage()
{
    if (MaxBasicLeaf() < 4) return 1;
    // The top six bits hold the number less one: 0x1C000000 >> 26 is 7, giving 8.
    return static_cast<int>(Cpuid(4, 0).eax >> 26) + 1;
}

} // namespace own
