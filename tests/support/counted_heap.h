#pragma once
// Replacements of malloc and its kin that report every heap call of the
// program to CountedHeapCall before glibc's own allocator serves it
// (operator new reaches them through malloc), for tests and benchmarks that
// count what a steady stream asks of the heap. Included by one source file
// of a program, which defines CountedHeapCall; never under a sanitizer,
// which replaces these functions itself.

#include <unistd.h>

#include <cerrno>
#include <cstddef>

// Called before every heap call is served, with its function's name and the
// bytes asked; it must not allocate itself.
void CountedHeapCall(const char* AFunction, std::size_t ASize);

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t n)
{
    CountedHeapCall("malloc", n);
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n)
{
    CountedHeapCall("calloc", count * n);
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n)
{
    CountedHeapCall("realloc", n);
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n)
{
    CountedHeapCall("memalign", n);
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n)
{
    CountedHeapCall("aligned_alloc", n);
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n)
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    CountedHeapCall("posix_memalign", n);
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t n)
{
    CountedHeapCall("valloc", n);
    return __libc_memalign(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), n);
}
}
