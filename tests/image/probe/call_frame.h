/*
 * Builds the memory and values for one call and can tell afterwards whether its writable blocks
 * changed. The constructor puts the row's base values and the numeric variation into the slots,
 * then sizes and fills blocks from those slots, so a changed size, length or step also changes the
 * memory behind it. Shared buffers and nil pointers come last, once every block exists. blocks_
 * owns all the memory and the slots only point into it, so the frame must outlive the call.
 * Snapshot has to run before the call and WrittenSinceSnapshot after it.
 */
#pragma once
// The buffers and values of one call made from a row's kinds and a variation.

#include "tests/image/probe/argument_variations.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace argument_probe {

// One argument's value for a call.
struct Slot {
    // May point inside a block rather than at its start, as for an image with a border or a
    // bottom-up step.
    void* pointer = nullptr;
    long long integer = 0;
    double real = 0, imag = 0;
    // Same order as Variation::field: sizes and points use the first two, rectangles all four.
    int fields[4] = {};
    // Matters for Role::state alone; the constructor makes no state and leaves such a slot's
    // pointer nil.
    enum class StateUse : unsigned char { made, none, foreign, other } state = StateUse::made;
};

// The buffers and values of one call; the blocks are sized exactly so that a
// read or write past them is seen by the address sanitizer.
class CallFrame {
public:
    CallFrame(const std::vector<Kind>& kinds, const std::vector<ArgType>& types, const Variation& variation);
    // The slots hold raw pointers into blocks_, so a copied frame would still point into the first
    // one's memory.
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;
    ~CallFrame() = default;

    const Slot& operator[](std::size_t i) const { return slots_[i]; }
    void* ForeignState();

    // Copies of every writable block, to tell whether a refused call wrote.
    void Snapshot();
    bool WrittenSinceSnapshot() const;

private:
    struct Block {
        std::unique_ptr<unsigned char[]> data;
        // The size asked for, which may be 0 although one byte is then allocated.
        std::size_t bytes;
        bool writable;
        // Empty until Snapshot runs, and it stays empty for blocks that are not writable.
        std::vector<unsigned char> copy;
    };
    unsigned char* NewBlock(std::size_t bytes, bool writable);
    void Fill(unsigned char* data, std::size_t bytes, const ArgType& type, const std::vector<double>& values);
    static void SetFirst(void* data, const ArgType& type, const Variation& variation);

    std::vector<Slot> slots_;
    std::vector<Block> blocks_;
};

// The returned pointer stays valid as blocks_ grows, because moving a Block moves its unique_ptr
// and not the bytes. The bytes start unset, so the caller has to fill them.
inline unsigned char* CallFrame::NewBlock(std::size_t bytes, bool writable)
{
    Block block{std::unique_ptr<unsigned char[]>(new unsigned char[bytes == 0 ? 1 : bytes]), bytes, writable, {}};
    unsigned char* data = block.data.get();
    blocks_.push_back(std::move(block));
    return data;
}

// Fills with the given values repeated, else with small positive values that
// every element type holds and every operation accepts (logarithms, roots).
inline void CallFrame::Fill(unsigned char* data, std::size_t bytes, const ArgType& type,
                            const std::vector<double>& values)
{
    const std::size_t size = type.scalarSize;
    // size must not be 0, or the loop would never advance. A tail shorter than one scalar, which
    // an odd step can leave, is not filled, so that no write crosses the block's end.
    for (std::size_t i = 0; i + size <= bytes; i += size) {
        const std::size_t k = i / size;
        // Floating defaults run 1.0, 1.25 and so on up to 4.0, then repeat after 13 scalars.
        // Integer defaults run 8, 37, 66, 95, 24 and stay within 1 to 100, which fits even a
        // signed byte.
        const double value = values.empty() ? (type.floatingScalar ? 1.0 + static_cast<double>(k % 13) * 0.25
                                                                   : static_cast<double>((k * 29 + 7) % 100 + 1))
                                            : values[k % values.size()];
        if (type.floatingScalar && size == sizeof(float)) {
            const float f = static_cast<float>(value);
            std::memcpy(data + i, &f, size);
        } else if (type.floatingScalar) {
            std::memcpy(data + i, &value, size);
        } else {
            const long long n = static_cast<long long>(value);
            std::memcpy(data + i, &n, size); // little-endian: the low bytes
        }
    }
}

// The first kind of the role given without values after argument i: the size
// of an image, the length of a vector; -1 when there is none.
inline int FirstPlainAfter(const std::vector<Kind>& kinds, int i, Role role)
{
    // Searching forward lets one size serve several images: in "s1 step d1 step roi" both find
    // index 4. A size with values of its own is passed over, and the image keeps 70 by 6.
    for (int j = i + 1; j < static_cast<int>(kinds.size()); ++j)
        if (kinds[j].role == role && kinds[j].plain) return j;
    return -1;
}

// A passed extent from 1 to the probe's own, else the probe's own.
inline long Within(long long passed, long own)
{
    // With own 70, a passed 1 gives 1, while 0, -1, INT_MIN and 71 give 70, so an extent the
    // callee should refuse still comes with a full-sized buffer.
    return passed >= 1 && passed <= own ? static_cast<long>(passed) : own;
}

// The first scalar of an array as the variation gives it.
inline void CallFrame::SetFirst(void* data, const ArgType& type, const Variation& variation)
{
    // Other variations of the same argument, such as null, leave the array as it was filled.
    if (variation.what == Variation::What::arrayReal) {
        if (type.scalarSize == sizeof(float)) {
            const float f = static_cast<float>(variation.real);
            std::memcpy(data, &f, sizeof f);
        } else {
            std::memcpy(data, &variation.real, sizeof variation.real);
        }
    } else if (variation.what == Variation::What::arrayInteger) {
        std::memcpy(data, &variation.integer, type.scalarSize); // little-endian: the low bytes
    }
}

// Needs one type per kind, in the same order. It takes two passes because an image's block depends
// on the step and size that stand after it in the row.
inline CallFrame::CallFrame(const std::vector<Kind>& kinds, const std::vector<ArgType>& types,
                            const Variation& variation)
    : slots_(kinds.size())
{
    using What = Variation::What;
    const int n = static_cast<int>(kinds.size());
    // Values first: the buffers are sized from the steps the call passes.
    for (int i = 0; i < n; ++i) {
        const Kind& kind = kinds[i];
        Slot& slot = slots_[i];
        // Stops at four, the room in fields; a longer list, as for a constant array, is read by
        // Fill from the kind itself.
        for (std::size_t f = 0; f < kind.values.size() && f < 4; ++f)
            slot.fields[f] = static_cast<int>(kind.values[f]);
        if (!kind.values.empty()) {
            slot.integer = static_cast<long long>(kind.values[0]);
            slot.real = kind.values[0];
        }
        if (kind.values.size() > 1) slot.imag = kind.values[1];
    }
    // The base call's argument is -1, so the slot may be indexed only after what has been checked.
    if (variation.what == What::integer) slots_[variation.argument].integer = variation.integer;
    if (variation.what == What::real) slots_[variation.argument].real = variation.real;
    if (variation.what == What::field)
        slots_[variation.argument].fields[variation.field] = static_cast<int>(variation.integer);

    // Block sizes of images and vectors, kept for the sameBuffer case at the end.
    std::vector<std::size_t> bytesOf(n, 0);
    for (int i = 0; i < n; ++i) {
        const Kind& kind = kinds[i];
        const ArgType& type = types[i];
        Slot& slot = slots_[i];
        const bool writable = type.writable;
        switch (kind.role) {
        case Role::imageSrc:
        case Role::imageDst:
        case Role::imageSrcDst:
        case Role::planesSrc:
        case Role::planesDst: {
            const bool planar = kind.role == Role::planesSrc || kind.role == Role::planesDst;
            // sp3 becomes three blocks with one element a pixel, s3 one block with three elements
            // a pixel.
            const int planes = planar ? kind.channels : 1;
            const int elements = planar ? 1 : kind.channels;
            const long border = kind.border;
            const long pixel = elements * static_cast<long>(type.pointeeSize);
            // A smaller region passed in the image's plain size shrinks the image.
            const int sizeIndex = FirstPlainAfter(kinds, i, Role::size);
            const long width = sizeIndex < 0 ? kWidth : Within(slots_[sizeIndex].fields[0], kWidth);
            const long height = sizeIndex < 0 ? kHeight : Within(slots_[sizeIndex].fields[1], kHeight);
            // Bytes of one row with both borders: s3+1 with one-byte elements and width 70 gives
            // (70 + 2) * 3 = 216.
            const long row = (width + 2 * border) * pixel;
            int stepIndex = -1;
            for (int j = 0; j < n; ++j)
                if (kinds[j].owner == i) stepIndex = j;
            std::vector<void*> pointers;
            std::vector<int> steps;
            for (int p = 0; p < planes; ++p) {
                // The image is laid out for the step the call passes when the
                // buffer can hold it (a negative one bottom-up), else for the
                // row's own length.
                long step = row;
                if (stepIndex >= 0 && kinds[stepIndex].role == Role::step) {
                    Slot& stepSlot = slots_[stepIndex];
                    // The step is written only here because it depends on row. With a row of 210
                    // bytes, oddStep passes 211; a step set by an integer variation keeps its
                    // value.
                    if (variation.what == What::oddStep && variation.argument == stepIndex)
                        stepSlot.integer = row + 1;
                    else if (!(variation.what == What::integer && variation.argument == stepIndex))
                        stepSlot.integer = row;
                    const long long passed = stepSlot.integer;
                    // 0 and steps of 4 MiB or more either way still reach the callee, but the
                    // block is laid out for row, which keeps the allocation small.
                    if (passed != 0 && passed > -(1LL << 22) && passed < (1LL << 22)) step = static_cast<long>(passed);
                }
                steps.push_back(static_cast<int>(step));
                const long first = -border, last = height - 1 + border;
                // Finds the lowest and highest byte offsets from pixel (0, 0), whichever way the
                // step runs. One-byte pixels, width 70, height 6 and step -1 give -5 and 70, so 75
                // bytes. Step 71 gives 0 and 425: the last row has no padding, so a callee that
                // touches it leaves the block.
                const long lowest = std::min(first * step, last * step) - border * pixel;
                const long highest = std::max(first * step, last * step) + (width + border) * pixel;
                const std::size_t bytes = static_cast<std::size_t>(highest - lowest);
                unsigned char* data = NewBlock(bytes, writable);
                Fill(data, bytes, type, kind.values);
                // lowest is never positive, so this moves forward from the block's start to pixel
                // (0, 0), past any border and, for a negative step, past the rows stored below it.
                pointers.push_back(data - lowest);
                bytesOf[i] = bytes;
            }
            if (planar) {
                // Holds exactly one pointer a plane and is not writable, so Snapshot ignores it.
                auto* array = reinterpret_cast<void**>(NewBlock(planes * sizeof(void*), false));
                for (int p = 0; p < planes; ++p)
                    array[p] = pointers[p];
                if (variation.what == What::elementNull && variation.argument == i) array[0] = nullptr;
                slot.pointer = array;
                if (stepIndex >= 0 && kinds[stepIndex].role == Role::steps) {
                    auto* stepArray = reinterpret_cast<int*>(NewBlock(planes * sizeof(int), false));
                    for (int p = 0; p < planes; ++p)
                        stepArray[p] = steps[p];
                    slots_[stepIndex].pointer = stepArray;
                }
            } else {
                slot.pointer = pointers[0];
            }
            break;
        }
        case Role::vecSrc:
        case Role::vecDst:
        case Role::vecSrcDst: {
            // A count of its own wins over any length: vd*18 keeps 18 elements even when the
            // length is varied to 1.
            const int lengthIndex = kind.count < 0 ? FirstPlainAfter(kinds, i, Role::length) : -1;
            const long count = kind.count >= 0   ? kind.count
                               : lengthIndex < 0 ? kLength
                                                 : Within(slots_[lengthIndex].integer, kLength);
            const std::size_t bytes = static_cast<std::size_t>(count) * type.pointeeSize;
            slot.pointer = NewBlock(bytes, writable);
            Fill(static_cast<unsigned char*>(slot.pointer), bytes, type, kind.values);
            bytesOf[i] = bytes;
            break;
        }
        case Role::array:
        case Role::countArray:
        case Role::out: {
            // a*256 gives 256 scalars and a=1,2,3 gives three. An o without a count gets the
            // scalars of one pointee, so 8 bytes made of 4-byte scalars give two.
            const std::size_t count = kind.count >= 0 ? static_cast<std::size_t>(kind.count)
                                      : !kind.values.empty() && kind.role != Role::out
                                          ? kind.values.size()
                                          : type.pointeeSize / type.scalarSize;
            const std::size_t bytes = count * type.scalarSize;
            slot.pointer = NewBlock(bytes, writable);
            if (kind.role == Role::out && kind.values.empty())
                std::memset(slot.pointer, 0, bytes);
            else
                Fill(static_cast<unsigned char*>(slot.pointer), bytes, type, kind.values);
            if (variation.argument == i) SetFirst(slot.pointer, type, variation);
            break;
        }
        case Role::buffer:
            // The token must carry *N, since the default -1 would turn into a huge size. The block
            // is writable whatever the type says, so a refused call that touches it counts as
            // having written.
            slot.pointer = NewBlock(static_cast<std::size_t>(kind.count), true);
            std::memset(slot.pointer, 0, static_cast<std::size_t>(kind.count));
            break;
        case Role::pointerArray: {
            auto* array = reinterpret_cast<void**>(NewBlock(kind.channels * sizeof(void*), false));
            for (int c = 0; c < kind.channels; ++c) {
                const std::size_t bytes = static_cast<std::size_t>(kind.count) * type.scalarSize;
                array[c] = NewBlock(bytes, writable);
                Fill(static_cast<unsigned char*>(array[c]), bytes, type, kind.values);
            }
            // Only the first of the C arrays is altered; the others keep the row's values.
            if (variation.argument == i) SetFirst(array[0], type, variation);
            if (variation.what == What::elementNull && variation.argument == i) array[0] = nullptr;
            slot.pointer = array;
            break;
        }
        case Role::made:
            // Room for one pointer, nil at first. It is writable, so a pointer stored there by a
            // refused call is noticed.
            slot.pointer = NewBlock(sizeof(void*), true);
            std::memset(slot.pointer, 0, sizeof(void*));
            break;
        case Role::state:
            if (variation.argument == i && variation.what == What::null) slot.state = Slot::StateUse::none;
            if (variation.argument == i && variation.what == What::foreign) slot.state = Slot::StateUse::foreign;
            if (variation.argument == i && variation.what == What::otherState) slot.state = Slot::StateUse::other;
            break;
        default: break;
        }
    }
    // Both arguments get the larger block: with a 420-byte source and an 840-byte destination, the
    // source moves into the destination's. Each keeps its own step.
    if (variation.what == What::sameBuffer) {
        const int dst = variation.argument, src = static_cast<int>(variation.integer);
        if (bytesOf[dst] >= bytesOf[src])
            slots_[src].pointer = slots_[dst].pointer;
        else
            slots_[dst].pointer = slots_[src].pointer;
    }
    // Has to come last, because the loop above would set the pointer again.
    if (variation.what == What::null) slots_[variation.argument].pointer = nullptr;
}

inline void* CallFrame::ForeignState()
{
    // The pointer goes to the middle, so a callee that looks for a mark before or after it has
    // 2048 zero bytes on either side. The block belongs to the frame and is not writable, so it
    // may be added after Snapshot.
    constexpr std::size_t bytes = 4096;
    unsigned char* block = NewBlock(bytes, false);
    std::memset(block, 0, bytes);
    return block + bytes / 2;
}

inline void CallFrame::Snapshot()
{
    // Has to follow the making of the last writable block, as one without a copy would later be
    // compared with an empty vector. A second call replaces the copies.
    for (Block& block : blocks_)
        if (block.writable) block.copy.assign(block.data.get(), block.data.get() + block.bytes);
}

inline bool CallFrame::WrittenSinceSnapshot() const
{
    // Compares whole blocks, borders and row padding included. A byte overwritten with the value
    // it already had goes unnoticed.
    for (const Block& block : blocks_)
        if (block.writable && std::memcmp(block.copy.data(), block.data.get(), block.bytes) != 0) return true;
    return false;
}

} // namespace argument_probe
