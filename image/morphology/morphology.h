#pragma once
// Morphology services of the image library: the binary-mask erosion and
// dilation row cores of 8-bit images, the mask analyser, and the builder of the
// morphology state block (header, shape record, mask copy and work area in one
// aligned block). On this 64-bit platform the block keeps 32-bit byte offsets
// from its own start where it would hold addresses (header words 0-4, shape
// words 8-11 as offsets from the shape record), so its reported sizes stay.

#include "image/common/image_types.h"

#include <cstdint>

namespace own {

// Mask kinds.
enum MorphologyMaskKind : int { MaskGeneral = 0, MaskRectangle = 1, MaskRowRuns = 2, MaskEmpty = 3 };

// One destination row: src is the mask window's top-left cell for pixel 0.
void DilateMask_8u_C1(const Ipp8u* src, int srcStep, Ipp8u* dst, int width, const Ipp8u* mask, int maskW, int maskH);
void ErodeMask_8u_C1(const Ipp8u* src, int srcStep, Ipp8u* dst, int width, const Ipp8u* mask, int maskW, int maskH);
void DilateMask_8u_C3(const Ipp8u* src, int srcStep, Ipp8u* dst, int width, const Ipp8u* mask, int maskW, int maskH);
void ErodeMask_8u_C3(const Ipp8u* src, int srcStep, Ipp8u* dst, int width, const Ipp8u* mask, int maskW, int maskH);
// Four-byte pixels: the first three bytes; the fourth of the destination is not written.
void DilateMask_8u_AC4(const Ipp8u* src, int srcStep, Ipp8u* dst, int width, const Ipp8u* mask, int maskW, int maskH);
void ErodeMask_8u_AC4(const Ipp8u* src, int srcStep, Ipp8u* dst, int width, const Ipp8u* mask, int maskW, int maskH);
// `height` destination rows `dstStep` apart, source rows `srcStep` apart: the
// mask is laid out once for all of them.
#define OWN_MASK_ROWS(name)                                                                                            \
    void name(const Ipp8u* src, int srcStep, Ipp8u* dst, int dstStep, int width, int height, const Ipp8u* mask,        \
              int maskW, int maskH);
OWN_MASK_ROWS(DilateMaskRows_8u_C1)
OWN_MASK_ROWS(ErodeMaskRows_8u_C1)
OWN_MASK_ROWS(DilateMaskRows_8u_C3)
OWN_MASK_ROWS(ErodeMaskRows_8u_C3)
OWN_MASK_ROWS(DilateMaskRows_8u_AC4)
OWN_MASK_ROWS(ErodeMaskRows_8u_AC4)
#undef OWN_MASK_ROWS

// Shape record: words 0-3 box width, height, relative anchor x, y; 6, 7 the
// number of rows n and of run lengths g; 8-11 byte offsets (from the record) of
// the row list, the length-index list, the length list and the offset list,
// which follow word 11. Room for 12 + 4 x 255 words.
inline constexpr int kShapeWords = 12 + 4 * 255;
void AnalyseMorphologyMask(const Ipp8u* mask, int maskW, int maskH, int anchorX, int anchorY, int* kind,
                           std::int32_t* shape, int extraMisses);

// Header words of the state block.
enum MorphologyStateWord : int {
    StateMaskOffset = 0,
    StateMaskOffset1 = 1,
    StateMaskOffset2 = 2,
    StateWorkOffset = 3,
    StateShapeOffset = 4,
    StateWidth = 5,
    StateHeight = 6,
    StateAnchorX = 7,
    StateAnchorY = 8,
    StateRight = 9,
    StateBelow = 10,
    StateRowLength = 11,
    StateSize = 12,
    StateType = 13,
    StateChannels = 14,
    StateRoiWidth = 15,
    StateMarker = 16,
    StateKind = 17,
    StateAllocatedTag = 18, // kMorphologyStateTag in a block this library allocated
};
inline constexpr std::uint32_t kMorphologyStateTag = 0x4D525048;

// Modes: 0 stores the size in *size; 1 builds in the block *state points to;
// 2 allocates an aligned block (released with AlignedFree) into *state and builds it,
// tagged in header word 18. A state past INT_MAX bytes gives -6 (modes 0 and 1)
// or -9 (mode 2).
IppStatus MorphologyInitState(int typeCode, int channels, int roiWidth, const Ipp8u* mask, int maskW, int maskH,
                              int anchorX, int anchorY, Ipp8u** state, int* size, int mode, int extraMisses);

// 16 h + 2 h (w K + 32) + 32 bytes for a rectangle of b x h (K bytes a pixel);
// -6 when that passes INT_MAX.
IppStatus MorphRectBufferSize(int roiWidth, int boxWidth, int boxHeight, int bytesPerPixel, int* size);
// 20 H + 36 + (H g + 1)(w c E + 32), E = 4 for type code 9, else 1.
std::int64_t MorphRunsBufferSize(int roiWidth, int boxHeight, int lengths, int typeCode, int channels);

IppStatus CopyVector_8u(const Ipp8u* src, Ipp8u* dst, int n);
IppStatus ZeroVector_8u(Ipp8u* dst, int n);

} // namespace own
