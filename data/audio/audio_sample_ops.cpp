// The sample arithmetic of the audio buffer. Every operation is written once
// and dispatched by sample width: 8- and 16-bit samples through the bound
// entry points (scale factor 0), 24-bit packed samples and the wrapping
// 32-bit forms through plain loops. 8-bit samples carry the 127 offset.
//
// A divisor of 0 never traps: a zero value leaves the samples as they are
// (and, unlike a refused primitive writing nothing into fresh storage, never
// leaves shared storage's new copy undefined), and a zero divisor sample
// leaves its sample unchanged at 24 and 32 bits.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/audio/audio_buffer.h"
#include "data/audio/audio_columns.h"
#include "primitives/binding/kr_basic_dispatcher.h"
#include "primitives/binding/nz_basic_dispatcher.h"
#include "primitives/vectors/vector_integer.h"

using platform::Ref;
namespace kr = KRBasicDispatcher;
namespace nz = NZBasicDispatcher;

namespace {

enum class Op { Add, Sub, Mul, Div };

// Gates the per-sample code: ReadAudioSample and WriteAudioSample treat an unlisted width as 32
// bits, and a width below 8 would make bits / 8 zero.
bool KnownWidth(std::uint32_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Add, Sub and Mul run on unsigned values because signed overflow is undefined in C++; 2147483647
// + 1 comes out as -2147483648. A 24-bit result is cut to three bytes only when stored.
std::int32_t Wrap32(Op op, std::int32_t d, std::int32_t s)
{
    const auto ud = static_cast<std::uint32_t>(d), us = static_cast<std::uint32_t>(s);
    switch (op) {
    case Op::Add: return static_cast<std::int32_t>(ud + us);
    case Op::Sub: return static_cast<std::int32_t>(ud - us);
    case Op::Mul: return static_cast<std::int32_t>(ud * us);
    case Op::Div:
        if (s == 0) return d;
        // The most negative value divided by -1 does not fit in 32 bits and can trap, so the
        // quotient is formed as a wrapping negation, which gives that value back.
        if (s == -1) return static_cast<std::int32_t>(0u - ud);
        return d / s;
    }
    return d;
}

// The 8-bit buffer-with-buffer forms, on offset samples, wrapping.
std::uint8_t Offset8(Op op, std::int32_t d, std::int32_t s)
{
    // The forms remove the offset, compute and put it back. For d = 200 and s = 150, that is 73
    // and 23: Add gives 223, Sub 177, Div 73 / 23 + 127 = 130, and Mul 1679 + 127 = 1806, of which
    // the low byte 14 remains.
    switch (op) {
    case Op::Add: return static_cast<std::uint8_t>(d + s - 127);
    case Op::Sub: return static_cast<std::uint8_t>(d - s + 127);
    case Op::Mul: return static_cast<std::uint8_t>((d - 127) * (s - 127) + 127);
    case Op::Div: return s == 127 ? 127 : static_cast<std::uint8_t>((d - 127) / (s - 127) + 127);
    }
    return static_cast<std::uint8_t>(d);
}

// Combines one channel in place: d is the left operand and receives the result, s is the
// subtrahend or divisor. Each side has its own step because the channel counts may differ.
void CombineColumn(Op op, std::uint32_t width, const std::uint8_t* s, int ss, std::uint8_t* d, int ds,
                   std::uint32_t frames)
{
    const IppiSize column{1, static_cast<int>(frames)};
    // A region one sample wide and frames high makes the row step skip the other channels. These
    // primitives saturate, so 30000 + 10000 stays at 32767, where the loop below wraps.
    if (width == 16) {
        const auto* s16 = reinterpret_cast<const Ipp16s*>(s);
        auto* d16 = reinterpret_cast<Ipp16s*>(d);
        switch (op) {
        case Op::Add: kr::ippiAdd_16s_C1IRSfs(s16, ss, d16, ds, column, 0); break;
        case Op::Sub: kr::ippiSub_16s_C1IRSfs(s16, ss, d16, ds, column, 0); break;
        case Op::Mul: kr::ippiMul_16s_C1IRSfs(s16, ss, d16, ds, column, 0); break;
        case Op::Div: kr::ippiDiv_16s_C1IRSfs(s16, ss, d16, ds, column, 0); break;
        }
        return;
    }
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::uint8_t* sp = s + std::size_t{i} * ss;
        std::uint8_t* dp = d + std::size_t{i} * ds;
        if (width == 8)
            *dp = Offset8(op, *dp, *sp);
        else
            WriteAudioSample(width, dp, Wrap32(op, ReadAudioSample(width, dp), ReadAudioSample(width, sp)));
    }
}

// The three ValueOp functions work on n adjacent samples, all channels together, rather than on a
// column. src and dst may be the same address, which is what OutOfPlace passes for single-owned
// storage.
void ValueOp8(Op op, const std::uint8_t* src, std::uint8_t* dst, int n, std::uint8_t v)
{
    switch (op) {
    case Op::Add: kr::ippsAddC_8u_Sfs(src, v, dst, n, 0); break;
    case Op::Sub: kr::ippsSubC_8u_Sfs(src, v, dst, n, 0); break;
    case Op::Mul: kr::ippsMulC_8u_Sfs(src, v, dst, n, 0); break;
    case Op::Div: kr::ippsDivC_8u_Sfs(src, v, dst, n, 0); break;
    }
}

void ValueOp16(Op op, const Ipp16s* src, Ipp16s* dst, int n, Ipp16s v)
{
    switch (op) {
    case Op::Add: kr::ippsAddC_16s_Sfs(src, v, dst, n, 0); break;
    case Op::Sub: kr::ippsSubC_16s_Sfs(src, v, dst, n, 0); break;
    case Op::Mul: kr::ippsMulC_16s_Sfs(src, v, dst, n, 0); break;
    case Op::Div: kr::ippsDivC_16s_Sfs(src, v, dst, n, 0); break;
    }
}

void ValueOp32(Op op, const Ipp32s* src, Ipp32s* dst, int n, Ipp32s v)
{
    switch (op) {
    case Op::Add: nz::ippsAddC_32s_Sfs(src, v, dst, n, 0); break;
    case Op::Sub: nz::ippsSubC_32s_Sfs(src, v, dst, n, 0); break;
    case Op::Mul: nz::ippsMulC_32s_Sfs(src, v, dst, n, 0); break;
    case Op::Div: own::DivCInt32(src, v, dst, n, 0); break;
    }
}

// Works in place, so the caller must already hold writable storage. At 8 and 16 bits v is narrowed
// before the operation, while at 24 and 32 bits it takes part whole and only the result is cut to
// the width.
void ChannelOp(Op op, std::uint32_t width, std::uint8_t* col, int step, std::uint32_t frames, std::int32_t v)
{
    const IppiSize column{1, static_cast<int>(frames)};
    if (width == 8) {
        const auto v8 = static_cast<Ipp8u>(v);
        switch (op) {
        case Op::Add: kr::ippiAddC_8u_C1IRSfs(v8, col, step, column, 0); break;
        case Op::Sub: kr::ippiSubC_8u_C1IRSfs(v8, col, step, column, 0); break;
        case Op::Mul: kr::ippiMulC_8u_C1IRSfs(v8, col, step, column, 0); break;
        case Op::Div: kr::ippiDivC_8u_C1IRSfs(v8, col, step, column, 0); break;
        }
        return;
    }
    if (width == 16) {
        const auto v16 = static_cast<Ipp16s>(v);
        auto* c16 = reinterpret_cast<Ipp16s*>(col);
        switch (op) {
        case Op::Add: kr::ippiAddC_16s_C1IRSfs(v16, c16, step, column, 0); break;
        case Op::Sub: kr::ippiSubC_16s_C1IRSfs(v16, c16, step, column, 0); break;
        case Op::Mul: kr::ippiMulC_16s_C1IRSfs(v16, c16, step, column, 0); break;
        case Op::Div: kr::ippiDivC_16s_C1IRSfs(v16, c16, step, column, 0); break;
        }
        return;
    }
    for (std::uint32_t i = 0; i < frames; ++i) {
        std::uint8_t* p = col + std::size_t{i} * step;
        WriteAudioSample(width, p, Wrap32(op, ReadAudioSample(width, p), v));
    }
}

} // namespace

// Calls f(source, destination) once. f must fill every sample, because new storage holds undefined
// data behind the header, and must cope with both pointers being equal, as they are for a single
// owner.
template <class F>
void TKRAudioBuffer::OutOfPlace(F f)
{
    if (!pDataContainer || pDataContainer->SingleOwner()) {
        f(static_cast<const std::uint8_t*>(FDataPtr), FDataPtr);
        return;
    }
    // Shared: the results go straight from the old samples into new storage
    // (taken without its samples, header kept) instead of copying first.
    auto old = CreateEx(*this);
    // old has to exist before this call: Write moves this handle to the new storage, and old is
    // then what still reaches the samples to read.
    std::uint8_t* dst = Write();
    f(old->Read(), dst);
}

// Pairs channels and calls f per pair. A mono Other is applied to each channel of this buffer;
// otherwise channels meet by speaker position, and those without a partner keep their samples.
template <class F>
void TKRAudioBuffer::CombineColumns(const Ptr& Other, F f)
{
    // Throws std::bad_cast when the instance behind Other is not a TKRAudioBuffer.
    auto& S = dynamic_cast<TKRAudioBuffer&>(*Other->GetInstance());
    // Frames past the end of the shorter buffer are left as they were.
    const std::uint32_t frames = std::min(GetSize(), S.GetSize());
    // By container bits, as every other operation: samples with fewer valid
    // bits are values of their container's width. The other buffer's samples
    // must be as wide, or they would be read past its frames.
    if (!KnownWidth(FSampleBitWidth) || S.FSampleBitWidth != FSampleBitWidth) return;
    const std::uint32_t width = FSampleBitWidth;
    // Modify goes before Read: if Other is this same handle, Modify may move it to new storage,
    // and a pointer taken earlier would be stale.
    std::uint8_t* d = Modify();
    const std::uint8_t* s = S.Read();
    const std::uint32_t bytes = width / 8;
    const int ds = static_cast<int>(FDataStep), ss = static_cast<int>(S.FDataStep);
    if (S.FChannels == 1) {
        for (std::uint32_t c = 0; c < FChannels; ++c)
            f(width, s, ss, d + c * bytes, ds, frames);
        return;
    }
    // Channels are interleaved in ascending order of their mask bits, so a channel's index is the
    // number of set bits below its own. With masks 1111 and 1011 in binary, position 3 is channel
    // 3 here and channel 2 in Other; position 2 is skipped because Other lacks it.
    for (std::uint32_t p = 0; p < 18; ++p) {
        const TKRSpeakers bit = TKRSpeakers{1} << p, below = bit - 1;
        if (!(FChannelMask & bit) || !(S.FChannelMask & bit)) continue;
        const auto cd = static_cast<std::uint32_t>(__builtin_popcount(FChannelMask & below));
        const auto cs = static_cast<std::uint32_t>(__builtin_popcount(S.FChannelMask & below));
        // A mask can have more bits than there are channels; the check keeps the columns inside
        // the frame.
        if (cd < FChannels && cs < S.FChannels) f(width, s + cs * bytes, ss, d + cd * bytes, ds, frames);
    }
}

#define KR_COMBINE(Name, O)                                                                                            \
    void TKRAudioBuffer::Name(const Ptr& Other)                                                                        \
    {                                                                                                                  \
        CombineColumns(Other, [](std::uint32_t w, const std::uint8_t* s, int ss, std::uint8_t* d, int ds,              \
                                 std::uint32_t n) { CombineColumn(O, w, s, ss, d, ds, n); });                          \
    }
KR_COMBINE(Add, Op::Add)
KR_COMBINE(Subtract, Op::Sub)
KR_COMBINE(Multiply, Op::Mul)
KR_COMBINE(Divide, Op::Div)
#undef KR_COMBINE

namespace {

// Treats the samples as one run without regard to channels. bits must have passed KnownWidth, or
// the division below could be by zero.
void ApplyValue(Op op, std::uint32_t bits, const std::uint8_t* src, std::uint8_t* dst, std::uint32_t byteSize,
                std::int32_t v)
{
    const int n = static_cast<int>(byteSize / (bits / 8));
    switch (bits) {
    case 8: ValueOp8(op, src, dst, n, static_cast<std::uint8_t>(v)); break;
    case 16:
        ValueOp16(op, reinterpret_cast<const Ipp16s*>(src), reinterpret_cast<Ipp16s*>(dst), n, static_cast<Ipp16s>(v));
        break;
    case 32: ValueOp32(op, reinterpret_cast<const Ipp32s*>(src), reinterpret_cast<Ipp32s*>(dst), n, v); break;
    default:
        for (int i = 0; i < n; ++i)
            SetInt24(Wrap32(op, GetInt24(src + 3 * i), v), dst + 3 * i);
        break;
    }
}

} // namespace

// The early return comes before OutOfPlace, so a refused width or a zero divisor also leaves
// shared storage shared.
#define KR_VALUE(Name, O)                                                                                              \
    void TKRAudioBuffer::Name(std::int32_t Value)                                                                      \
    {                                                                                                                  \
        if (!KnownWidth(FSampleBitWidth) || (O == Op::Div && Value == 0)) return;                                      \
        const std::uint32_t bits = FSampleBitWidth, size = GetByteSize();                                              \
        OutOfPlace([&](const std::uint8_t* s, std::uint8_t* d) { ApplyValue(O, bits, s, d, size, Value); });           \
    }
KR_VALUE(AddValue, Op::Add)
KR_VALUE(SubtractValue, Op::Sub)
KR_VALUE(MultiplyValue, Op::Mul)
KR_VALUE(DivideValue, Op::Div)
#undef KR_VALUE

#define KR_CHANNEL(Name, O)                                                                                            \
    void TKRAudioBuffer::Name(std::uint32_t Channel, std::int32_t Value)                                               \
    {                                                                                                                  \
        if (!KnownWidth(FSampleBitWidth) || Channel >= FChannels) return;                                              \
        std::uint8_t* col = Modify() + Channel * (FSampleBitWidth / 8);                                                \
        ChannelOp(O, FSampleBitWidth, col, static_cast<int>(FDataStep), GetSize(), Value);                             \
    }
KR_CHANNEL(AddChannelValue, Op::Add)
KR_CHANNEL(SubtractChannelValue, Op::Sub)
KR_CHANNEL(MultiplyChannelValue, Op::Mul)
KR_CHANNEL(DivideChannelValue, Op::Div)
#undef KR_CHANNEL

void TKRAudioBuffer::SetChannelValue(std::uint32_t Channel, std::int32_t Value)
{
    if (!KnownWidth(FSampleBitWidth) || Channel >= FChannels) return;
    // Modify and not Write, because the other channels of the same frames must survive. At 24 bits
    // channel 2 starts at byte 2 * 3 = 6.
    std::uint8_t* col = Modify() + Channel * (FSampleBitWidth / 8);
    FillAudioColumn(AudioColumnLayout{FSampleBitWidth, FDataStep}, col, GetSize(), Value);
}

// Write suffices because the old samples are all replaced and none is read.
void TKRAudioBuffer::SetValue(std::int32_t Value)
{
    const std::uint32_t bytes = GetByteSize();
    switch (FSampleBitWidth) {
    // Here Value is relative to silence: 0 stores 127, 100 stores 227, and 200 wraps to 327 & 255
    // = 71.
    case 8: nz::ippsSet_8u(static_cast<Ipp8u>((Value + 127) & 0xFF), Write(), static_cast<int>(bytes)); break;
    case 16:
        kr::ippsSet_16s(static_cast<Ipp16s>(Value), reinterpret_cast<Ipp16s*>(Write()), static_cast<int>(bytes / 2));
        break;
    case 32: nz::ippsSet_32s(Value, reinterpret_cast<Ipp32s*>(Write()), static_cast<int>(bytes / 4)); break;
    case 24: {
        // The low 24 bits of Value in every packed sample, and not one byte
        // beyond the last sample.
        std::uint8_t* p = Write();
        const auto v = static_cast<std::uint32_t>(Value);
        const std::uint8_t packed[3] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                        static_cast<std::uint8_t>(v >> 16)};
        for (std::uint32_t i = 0; i + 3 <= bytes; i += 3)
            std::memcpy(p + i, packed, 3);
        break;
    }
    default: break;
    }
}

void TKRAudioBuffer::Zero()
{
    const std::uint32_t bytes = GetByteSize();
    switch (FSampleBitWidth) {
    // Silence is 127 at 8 bits, so clearing the bytes would give the lowest level instead.
    case 8: SetValue(0); break;
    case 16: nz::ippsZero_16s(reinterpret_cast<Ipp16s*>(Write()), static_cast<int>(bytes / 2)); break;
    case 24: nz::ippsZero_8u(Write(), static_cast<int>(bytes)); break;
    case 32: nz::ippsZero_32s(reinterpret_cast<Ipp32s*>(Write()), static_cast<int>(bytes / 4)); break;
    default: break;
    }
}

void TKRAudioBuffer::Amplify(double Factor)
{
    if (Factor == 1.0 || !KnownWidth(FSampleBitWidth)) return;
    const std::uint32_t bits = FSampleBitWidth, width = bits / 8, n = GetByteSize() / width;
    OutOfPlace([&](const std::uint8_t* s, std::uint8_t* d) {
        for (std::uint32_t i = 0; i < n; ++i) {
            // nearbyint follows the current rounding mode, by default halves to even: 0.5 * 5 =
            // 2.5 gives 2.
            const double scaled = std::nearbyint(Factor * ReadAudioSample(bits, s + std::size_t{i} * width));
            // Reduced to the width without saturation: the low bits of the
            // rounded value.
            const std::int64_t whole = scaled >= -9.2e18 && scaled <= 9.2e18 ? static_cast<std::int64_t>(scaled) : 0;
            // The bounds on whole exist because converting a double outside the 64-bit range is
            // undefined; such values, and NaN, become 0. A 16-bit 20000 at gain 2 gives 40000 and
            // is stored as -25536.
            WriteAudioSample(bits, d + std::size_t{i} * width,
                             static_cast<std::int32_t>(static_cast<std::uint32_t>(whole)));
        }
    });
}

namespace {

// Only reads the audio buffer, so its storage may stay shared. The step check also protects the
// division that counts the frames.
template <class TBuffer>
Ref<TBuffer> ExtractChannel(TKRAudioBuffer& self, std::uint32_t Channel)
{
    TKRWaveFormatExtensible format{};
    self.GetWaveFormat(format);
    const std::uint32_t bits = format.Format.wBitsPerSample, step = format.Format.nBlockAlign;
    if (!KnownWidth(bits) || step == 0 || Channel >= format.Format.nChannels) return nullptr;
    const std::uint32_t n = self.GetByteSize() / step;
    auto result = TBuffer::CreateSize(n);
    auto* out = result->Write();
    const std::uint8_t* col = self.Read() + Channel * (bits / 8);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int32_t raw = ReadAudioSample(bits, col + std::size_t{i} * step);
        // Only 8-bit samples need re-centring: 127 becomes 0, 255 becomes 128 and 0 becomes -127.
        out[i] = bits == 8 ? raw - 127 : raw;
    }
    return result;
}

} // namespace

void TKRAudioBuffer::ChannelToInteger(std::uint32_t Channel, Ref<INZIntegerBuffer>& Result)
{
    Result = ExtractChannel<TNZIntegerBuffer>(*this, Channel);
}

// The values are not normalised: a 16-bit 16384 arrives as 16384, not as 0.5.
void TKRAudioBuffer::ChannelToReal(std::uint32_t Channel, Ref<INZRealBuffer>& Result)
{
    Result = ExtractChannel<TNZRealBuffer>(*this, Channel);
}
