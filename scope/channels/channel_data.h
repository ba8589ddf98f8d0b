#pragma once
// TNZChannelData: the typed data interface of a scope channel (its Data).
// Whole arrays or buffers replace the data (SetYData, SetXYData), arrays or
// buffers are appended (AddYData, AddXYData), single points are appended,
// the data is cleared, read back or captured in a snapshot. Every writer
// works under the channel's data section, keeps at most the scope's
// SizeLimit newest samples (0: no limit) and marks new data, which the
// scope's refresh moves to the drawing; nothing here draws. Any thread may
// call it.
//
// Y-only data gets the index ramp 0, 1, 2, ... as X. Replacing or clearing
// the data clears its gaps (the block starts); appends under a limit shift
// them as old samples drop out.
//
// The readers take the caller's capacity and return how many values they
// wrote, so data growing between a size query and a read never overruns.

#include <cstdint>
#include <type_traits>

#include "data/buffers/integer_buffer.h"
#include "data/buffers/real_buffer.h"
#include "platform/base/guid.h"
#include "platform/base/ref.h"

class TNZScopeChannel;

class INZChannelDataSnapshot : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0x88BAC310, 0xB59F, 0x45D1, {0xAD, 0x7A, 0xA0, 0x91, 0x6E, 0x54, 0xFC, 0xEE}};
    virtual platform::Ref<INZRealBuffer> GetXData() = 0;
    virtual platform::Ref<INZRealBuffer> GetYData() = 0;
};

class INZZoneChannelDataSnapshot : public virtual INZChannelDataSnapshot {
public:
    static constexpr platform::Guid IID{0xA69F80A3, 0x0BD1, 0x4E6B, {0x8B, 0xBF, 0x74, 0xCC, 0x25, 0x96, 0xAA, 0xC2}};
    virtual platform::Ref<INZIntegerBuffer> GetIndexData() = 0;
};

// A consistent copy of a channel's X and Y data: new handles on the
// storage, so nothing is copied until the channel writes; valid after the
// channel is gone.
class TNZChannelDataSnapshot : public virtual INZChannelDataSnapshot {
public:
    TNZChannelDataSnapshot(const platform::Ref<INZRealBuffer>& AXData, const platform::Ref<INZRealBuffer>& AYData);
    platform::Ref<INZRealBuffer> GetXData() override { return FXData; }
    platform::Ref<INZRealBuffer> GetYData() override { return FYData; }

protected:
    platform::Ref<INZRealBuffer> FXData;
    platform::Ref<INZRealBuffer> FYData;
};

// With the indexes of the channel's samples inside a zone.
class TNZZoneChannelDataSnapshot : public TNZChannelDataSnapshot, public virtual INZZoneChannelDataSnapshot {
public:
    TNZZoneChannelDataSnapshot(const platform::Ref<INZRealBuffer>& AXData, const platform::Ref<INZRealBuffer>& AYData,
                               const platform::Ref<INZIntegerBuffer>& AIndexes);
    platform::Ref<INZRealBuffer> GetXData() override { return FXData; }
    platform::Ref<INZRealBuffer> GetYData() override { return FYData; }
    platform::Ref<INZIntegerBuffer> GetIndexData() override { return FIndexesBuffer; }

private:
    platform::Ref<INZIntegerBuffer> FIndexesBuffer;
};

class TNZChannelData {
public:
    explicit TNZChannelData(TNZScopeChannel* AChannel) : FChannel(AChannel) {}

    double SampleRate() const;
    // Stored without a lock; the X axis re-evaluates its domain and rate.
    void SetSampleRate(double AValue);

    // --- replace ---------------------------------------------------------------
    template <class T>
    void SetYData(const T* ABuffer, std::uint32_t ASize);
    void SetYData(const platform::Ref<INZRealBuffer>& ABuffer);
    void SetYData(const platform::Ref<INZIntegerBuffer>& ABuffer);
    template <class T>
    void SetXYData(const T* XBuffer, const T* YBuffer, std::uint32_t ASize);
    void SetXYData(const platform::Ref<INZRealBuffer>& XBuffer, const platform::Ref<INZRealBuffer>& YBuffer);
    void SetXYData(const platform::Ref<INZIntegerBuffer>& XBuffer, const platform::Ref<INZIntegerBuffer>& YBuffer);

    // --- append (ASeparate: the block starts a new segment) ----------------------
    template <class T>
    void AddYData(const T* ABuffer, std::uint32_t ASize, bool ASeparate = false);
    void AddYData(const platform::Ref<INZRealBuffer>& ABuffer, bool ASeparate = false);
    void AddYData(const platform::Ref<INZIntegerBuffer>& ABuffer, bool ASeparate = false);
    template <class T>
    void AddXYData(const T* XBuffer, const T* YBuffer, std::uint32_t ASize, bool ASeparate = false);
    void AddXYData(const platform::Ref<INZRealBuffer>& XBuffer, const platform::Ref<INZRealBuffer>& YBuffer,
                   bool ASeparate = false);
    void AddXYData(const platform::Ref<INZIntegerBuffer>& XBuffer, const platform::Ref<INZIntegerBuffer>& YBuffer,
                   bool ASeparate = false);
    void AddYPoint(double AValue, bool ASeparate = false);
    void AddXYPoint(double XValue, double YValue, bool ASeparate = false);

    void Clear();

    // --- read back -------------------------------------------------------------------
    int GetSize() { return Read(false, nullptr, nullptr, 0); }
    int GetXData(double* ABuffer, int ACapacity) { return Read(false, ABuffer, nullptr, ACapacity); }
    int GetYData(double* ABuffer, int ACapacity) { return Read(false, nullptr, ABuffer, ACapacity); }
    int GetXYData(double* XBuffer, double* YBuffer, int ACapacity) { return Read(false, XBuffer, YBuffer, ACapacity); }
    int GetDrawSize() { return Read(true, nullptr, nullptr, 0); }
    int GetDrawXData(double* ABuffer, int ACapacity) { return Read(true, ABuffer, nullptr, ACapacity); }
    int GetDrawYData(double* ABuffer, int ACapacity) { return Read(true, nullptr, ABuffer, ACapacity); }
    int GetDrawXYData(double* XBuffer, double* YBuffer, int ACapacity)
    {
        return Read(true, XBuffer, YBuffer, ACapacity);
    }
    // 0 outside the draw data.
    double GetDrawXValue(int AIndex) { return ReadValue(false, AIndex); }
    double GetDrawYValue(int AIndex) { return ReadValue(true, AIndex); }
    platform::Ref<INZChannelDataSnapshot> GetDataSnapshot();
    platform::Ref<INZChannelDataSnapshot> GetDrawDataSnapshot();

private:
    // The element kinds of the array forms, converted into doubles.
    template <class T>
    static platform::Ref<INZRealBuffer> Converted(const T* AData, std::uint32_t ASize);
    static platform::Ref<INZRealBuffer> Converted(const platform::Ref<INZIntegerBuffer>& ABuffer);
    // The last ALimit values of ABuffer (all when ALimit is 0 or it is
    // shorter): shared when whole, else copied.
    static platform::Ref<INZRealBuffer> Newest(const platform::Ref<INZRealBuffer>& ABuffer, std::uint32_t ALimit);

    void ReplaceY(const platform::Ref<INZRealBuffer>& AY);
    // A copy of the values as the new Y data, with the block extremes its
    // reduction to pixel columns reads in place of most samples.
    void ReplaceYCopied(const double* AData, std::uint32_t ASize);
    void ReplaceXY(const platform::Ref<INZRealBuffer>& AX, const platform::Ref<INZRealBuffer>& AY);
    void AppendY(const double* AData, std::uint32_t ASize, bool ASeparate);
    void AppendXY(const double* AX, std::uint32_t AXSize, const double* AY, std::uint32_t AYSize, bool ASeparate);
    void AppendXYShared(const platform::Ref<INZRealBuffer>& AX, const platform::Ref<INZRealBuffer>& AY, bool ASeparate);
    void AddPoint(const double* XValue, double YValue, bool ASeparate);
    std::uint32_t Limit() const;
    // The current (or draw) data into the caller's arrays, at most ACapacity
    // values each; the Y count written (X when YBuffer is nil), or the size
    // when both are nil.
    int Read(bool ADraw, double* XBuffer, double* YBuffer, int ACapacity);
    double ReadValue(bool AY, int AIndex);

    TNZScopeChannel* FChannel;
};

template <class T>
void TNZChannelData::SetYData(const T* ABuffer, std::uint32_t ASize)
{
    const std::uint32_t l = Limit();
    if (l > 0 && ASize > l) {
        ABuffer += ASize - l;
        ASize = l;
    }
    if constexpr (std::is_same_v<T, double>)
        ReplaceYCopied(ABuffer, ASize);
    else
        ReplaceY(Converted(ABuffer, ASize));
}

template <class T>
void TNZChannelData::SetXYData(const T* XBuffer, const T* YBuffer, std::uint32_t ASize)
{
    const std::uint32_t l = Limit();
    if (l > 0 && ASize > l) {
        XBuffer += ASize - l;
        YBuffer += ASize - l;
        ASize = l;
    }
    ReplaceXY(Converted(XBuffer, ASize), Converted(YBuffer, ASize));
}

template <class T>
void TNZChannelData::AddYData(const T* ABuffer, std::uint32_t ASize, bool ASeparate)
{
    const std::uint32_t l = Limit();
    if (l > 0 && ASize > l) {
        ABuffer += ASize - l;
        ASize = l;
    }
    const auto values = Converted(ABuffer, ASize);
    AppendY(values->Read(), ASize, ASeparate);
}

template <class T>
void TNZChannelData::AddXYData(const T* XBuffer, const T* YBuffer, std::uint32_t ASize, bool ASeparate)
{
    const std::uint32_t l = Limit();
    if (l > 0 && ASize > l) {
        XBuffer += ASize - l;
        YBuffer += ASize - l;
        ASize = l;
    }
    const auto x = Converted(XBuffer, ASize);
    const auto y = Converted(YBuffer, ASize);
    // Without a limit the new pairs replace the data.
    if (l == 0) {
        ReplaceXY(x, y);
        return;
    }
    AppendXY(x->Read(), ASize, y->Read(), ASize, ASeparate);
}

extern template platform::Ref<INZRealBuffer> TNZChannelData::Converted(const std::uint16_t*, std::uint32_t);
extern template platform::Ref<INZRealBuffer> TNZChannelData::Converted(const std::int16_t*, std::uint32_t);
extern template platform::Ref<INZRealBuffer> TNZChannelData::Converted(const std::uint32_t*, std::uint32_t);
extern template platform::Ref<INZRealBuffer> TNZChannelData::Converted(const std::int32_t*, std::uint32_t);
extern template platform::Ref<INZRealBuffer> TNZChannelData::Converted(const float*, std::uint32_t);
extern template platform::Ref<INZRealBuffer> TNZChannelData::Converted(const double*, std::uint32_t);
