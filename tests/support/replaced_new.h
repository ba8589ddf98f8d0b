#pragma once
// Replacements of every form of operator new and delete, whose blocks come
// from ReplacedNew and go back to std::free, for a test that watches or
// refuses the allocations of its whole program. Included by one source file
// of a program of its own (`// test-program: own`), which defines
// ReplacedNew; BlockFromHeap is the heap's block for it to hand out.

#include <cstddef>
#include <cstdlib>
#include <new>

// The block of ASize bytes aligned to AAlignment (0: the usual alignment) for
// a replaced operator new; throws std::bad_alloc to refuse it.
void* ReplacedNew(std::size_t ASize, std::size_t AAlignment);

// A block from the heap as the usual operator new would give it.
inline void* BlockFromHeap(std::size_t ASize, std::size_t AAlignment)
{
    const std::size_t size = ASize == 0 ? 1 : ASize;
    void* block = AAlignment <= alignof(std::max_align_t)
                      ? std::malloc(size)
                      : std::aligned_alloc(AAlignment, (size + AAlignment - 1) / AAlignment * AAlignment);
    if (!block) throw std::bad_alloc();
    return block;
}

void* operator new(std::size_t n) { return ReplacedNew(n, 0); }
void* operator new[](std::size_t n) { return ReplacedNew(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return ReplacedNew(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return ReplacedNew(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return ReplacedNew(n, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
