#pragma once
// The size of the largest cache the processor's CPUID leaf-2 descriptor list
// names, remembered for the life of the process, and a few processor-feature
// queries on the same instruction. Status 36: the processor cannot be asked
// (no leaf 2, or not the vendor whose descriptors the table decodes); 37: leaf
// 2 gives no usable answer (the size is then 0).

#include "image/common/image_types.h"

#include <cstdint>

namespace own {

IppStatus QueryMaxCacheSize(int* size);

// The register values of one CPUID leaf (and sub-leaf).
struct CpuidRegisters {
    std::uint32_t eax, ebx, ecx, edx;
};
CpuidRegisters Cpuid(std::uint32_t leaf, std::uint32_t subleaf = 0);

// The leaf-2 decoder over given registers: the size of the first table entry
// (largest first) whose descriptor occurs among the registers' descriptor
// bytes, or -1.
int DecodeCacheDescriptors(const CpuidRegisters& leaf2);

// The status and size the query would settle on for a processor answering
// with these leaf-0 and leaf-2 registers (the query runs it once on the real one).
IppStatus CacheSizeFrom(const CpuidRegisters& leaf0, const CpuidRegisters& leaf2, int* size);

bool HasTimeStampCounter();
bool HasMmx();
bool HasSse();
bool HasSse2();
bool HasSse3();
bool HasSsse3();
bool HasManyLogicalProcessors();
bool HasLongMode();
int CoresPerPackage();

} // namespace own
