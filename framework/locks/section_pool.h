#pragma once
// Lock sections, destroy-gate passes and similar short-lived counted objects
// are made and dropped several times per delivered buffer. Their memory is
// recycled through small per-thread free lists, so that a steady stream of
// deliveries costs no heap allocation. A block freed on another thread than
// the one that made it joins that thread's list; a thread whose list is full
// passes a batch to a shared depot, where a thread whose list ran empty finds
// it, so objects made on one thread and ended on another are recycled too.
// Blocks are never given back to the heap: the pool grows only when more
// objects are alive at once than ever before in the process (a lagging
// output holding buffers), then by a slab as large as what it holds, so a
// new most costs a heap call now and then, not one per object; a thread
// that ends hands its lists to the depot for the threads made after it.
//
// Under AddressSanitizer the blocks go straight to the heap, so that a section
// used after its end is still reported.

#include <cstddef>

void* SectionPoolAllocate(std::size_t ASize);
void SectionPoolFree(void* ABlock, std::size_t ASize) noexcept;

// Derive from it (once, anywhere in the hierarchy) to have instances of every
// subclass allocated from the pool. Deletion must go through a virtual
// destructor, so that the size of the real object comes back.
class TGKPooledObject {
public:
    static void* operator new(std::size_t ASize) { return SectionPoolAllocate(ASize); }
    static void operator delete(void* ABlock, std::size_t ASize) noexcept { SectionPoolFree(ABlock, ASize); }
};
