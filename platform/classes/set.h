#pragma once
// A set over an enumeration of at most 64 values, as the class library's
// "set of" types are: membership, union, difference, and the raw mask that
// type information and streaming work with.

#include <cstdint>
#include <initializer_list>

namespace platform {

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items)
    {
        for (E e : items)
            mask_ |= Bit(e);
    }
    static constexpr TSet FromMask(std::uint64_t mask)
    {
        TSet s;
        s.mask_ = mask;
        return s;
    }

    constexpr bool Contains(E e) const { return (mask_ & Bit(e)) != 0; }
    constexpr void Include(E e) { mask_ |= Bit(e); }
    constexpr void Exclude(E e) { mask_ &= ~Bit(e); }
    constexpr bool Empty() const { return mask_ == 0; }
    constexpr std::uint64_t Mask() const { return mask_; }

    constexpr TSet operator+(TSet o) const { return FromMask(mask_ | o.mask_); }
    constexpr TSet operator-(TSet o) const { return FromMask(mask_ & ~o.mask_); }
    constexpr TSet operator*(TSet o) const { return FromMask(mask_ & o.mask_); }
    constexpr TSet& operator+=(TSet o)
    {
        mask_ |= o.mask_;
        return *this;
    }
    constexpr TSet& operator-=(TSet o)
    {
        mask_ &= ~o.mask_;
        return *this;
    }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint64_t Bit(E e) { return std::uint64_t{1} << static_cast<unsigned>(e); }
    std::uint64_t mask_ = 0;
};

} // namespace platform
