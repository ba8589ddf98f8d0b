#pragma once
// RingQueue: a first-in first-out queue (items may also go in at the head)
// over one circular block that grows by doubling and is never given back
// while the queue lives. The queues on the audio road (headers waiting for a
// device, callback messages, wave-thread records, notify operations) hold a
// few items at a time but see one push and one pop per buffer: a std::deque
// allocates a new chunk every few dozen pushes, this allocates only until the
// queue has been as long as it will ever be.
//
// The blocks of queues that end or outgrow them are kept for the process
// (up to kKeptRingBlocks of them) and handed to the next queue that asks for
// a block of the same size: the road's queues belong to the objects of one
// stream (a device, its callback thread, an output's wave thread), and a new
// stream's queues take back the blocks the last one grew instead of growing
// again from the heap at the moment output lags the most.
//
// Not thread-safe: callers guard it as they guarded the deque it replaces.
// The keeper of blocks is shared and locks itself.

#include <cstddef>
#include <memory>
#include <utility>

namespace platform {

// The keeper of ring blocks: a block of exactly ABytes bytes, kept or new
// (aligned for any fundamental type); and a block given back, kept when there
// is room, else freed. Under AddressSanitizer blocks go straight to the heap.
inline constexpr std::size_t kKeptRingBlocks = 64;
void* TakeRingBlock(std::size_t ABytes);
void GiveRingBlock(void* ABlock, std::size_t ABytes) noexcept;

template <class T>
class RingQueue {
public:
    RingQueue() = default;
    explicit RingQueue(std::size_t ACapacity) { Grow(ACapacity); }
    ~RingQueue()
    {
        clear();
        if (items_) Release(items_, capacity_);
    }
    RingQueue(RingQueue&& other) noexcept { swap(other); }
    RingQueue& operator=(RingQueue&& other) noexcept
    {
        RingQueue(std::move(other)).swap(*this);
        return *this;
    }
    RingQueue(const RingQueue&) = delete;
    RingQueue& operator=(const RingQueue&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }

    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }
    // The i-th item from the head.
    T& operator[](std::size_t i) { return items_[(head_ + i) & (capacity_ - 1)]; }
    const T& operator[](std::size_t i) const { return items_[(head_ + i) & (capacity_ - 1)]; }

    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        if (size_ == capacity_) Grow(capacity_ * 2);
        T* slot = &items_[(head_ + size_) & (capacity_ - 1)];
        std::construct_at(slot, std::forward<Args>(args)...);
        ++size_;
        return *slot;
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void push_front(const T& value)
    {
        if (size_ == capacity_) Grow(capacity_ * 2);
        const std::size_t head = (head_ + capacity_ - 1) & (capacity_ - 1);
        std::construct_at(&items_[head], value);
        head_ = head;
        ++size_;
    }
    void pop_front()
    {
        std::destroy_at(&items_[head_]);
        head_ = (head_ + 1) & (capacity_ - 1);
        --size_;
    }
    // Ends every item; the block stays for the next pushes.
    void clear()
    {
        while (size_ > 0)
            pop_front();
        head_ = 0;
    }
    void swap(RingQueue& other) noexcept
    {
        std::swap(items_, other.items_);
        std::swap(capacity_, other.capacity_);
        std::swap(head_, other.head_);
        std::swap(size_, other.size_);
    }

    template <class Q, class V>
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(Q* queue, std::size_t index) : queue_(queue), index_(index) {}
        V& operator*() const { return (*queue_)[index_]; }
        V* operator->() const { return &(*queue_)[index_]; }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator was = *this;
            ++index_;
            return was;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        Q* queue_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = Iterator<RingQueue, T>;
    using const_iterator = Iterator<const RingQueue, const T>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    static constexpr std::size_t kFirstCapacity = 16;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "ring blocks have the heap's alignment");

    static T* Obtain(std::size_t ACapacity) { return static_cast<T*>(TakeRingBlock(ACapacity * sizeof(T))); }
    static void Release(T* AItems, std::size_t ACapacity) noexcept { GiveRingBlock(AItems, ACapacity * sizeof(T)); }

    // To a power of two at least ACapacity (and kFirstCapacity); items keep their order.
    void Grow(std::size_t ACapacity)
    {
        std::size_t capacity = kFirstCapacity;
        while (capacity < ACapacity)
            capacity *= 2;
        if (capacity <= capacity_) return;
        T* items = Obtain(capacity);
        for (std::size_t i = 0; i < size_; ++i) {
            T& from = (*this)[i];
            std::construct_at(&items[i], std::move(from));
            std::destroy_at(&from);
        }
        if (items_) Release(items_, capacity_);
        items_ = items;
        capacity_ = capacity;
        head_ = 0;
    }

    T* items_ = nullptr;
    std::size_t capacity_ = 0; // zero or a power of two
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

} // namespace platform
