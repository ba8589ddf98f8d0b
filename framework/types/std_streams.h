#pragma once
// The stream interfaces of the standard data types. Their GUIDs are the
// data-type IDs of single values (a clock tick, numbers, a boolean, a string,
// ranged values, a date and time); a pin accepts a type exactly when it
// derives from the interface. IGKDataStream is the base of every value and
// buffer stream; the buffer formats derive their streams from it too.

#include "framework/pins/stream.h"
#include "platform/base/guid.h"

class IGKClockStream : public virtual IGKBasicStream {
public:
    static constexpr platform::Guid IID{0x48CDAF9F, 0x00C7, 0x4B45, {0x99, 0x9D, 0x4E, 0xE2, 0x53, 0x53, 0xA9, 0x52}};
};

class IGKDataStream : public virtual IGKBasicStream {
public:
    static constexpr platform::Guid IID{0xCFDF94D7, 0x5134, 0x49D9, {0xAC, 0x65, 0x90, 0x2B, 0xBC, 0x1C, 0xD1, 0x40}};
};

class IGKIntegerStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x92F6B47E, 0xB46E, 0x49BB, {0x9A, 0x8E, 0x67, 0x6D, 0x3C, 0x2F, 0x2E, 0x66}};
};

class IGKFloatStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x67F6997B, 0x7EB4, 0x4E2F, {0x83, 0x20, 0x4A, 0x51, 0x2B, 0x5F, 0x2B, 0xC7}};
};

class IGKRealStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x208F9564, 0x3C20, 0x4C97, {0xBB, 0x77, 0x2F, 0xC5, 0xAE, 0x6E, 0x41, 0x94}};
};

class IGKRealComplexStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x4CC4ADE6, 0xE5AE, 0x4E27, {0xA9, 0xE7, 0x42, 0xC1, 0x4E, 0x06, 0x2F, 0x41}};
};

class IGKBoolStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x7AA677AE, 0xF983, 0x4714, {0x8E, 0x64, 0xEC, 0x6F, 0x3D, 0x17, 0x69, 0x5B}};
};

class IGKStringStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x25C048B4, 0x89D4, 0x4277, {0xAA, 0x98, 0xA8, 0x35, 0xEB, 0x29, 0xF5, 0xC1}};
};

class IGKIntRangedStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x836EE1EA, 0xB8BD, 0x4E04, {0x82, 0x25, 0x6A, 0xB5, 0x47, 0xD1, 0xA3, 0xC4}};
};

class IGKInt64Stream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x6D054E38, 0xF733, 0x4212, {0x8D, 0x5A, 0x0E, 0x86, 0x68, 0x02, 0xF8, 0x66}};
};

class IGKInt64RangedStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0xB201C2F8, 0xCA4D, 0x4CF3, {0x8E, 0x6D, 0xE6, 0x20, 0xD2, 0xB9, 0xD7, 0xEF}};
};

class IGKDateTimeStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x475D7D8B, 0x4796, 0x42A5, {0x8F, 0x8E, 0xB5, 0x12, 0xB8, 0xFD, 0x27, 0x04}};
};

class IGKDateTimeRangedStream : public virtual IGKDataStream {
public:
    static constexpr platform::Guid IID{0x92419B6E, 0xF281, 0x455A, {0x85, 0x2F, 0x82, 0x53, 0xD7, 0x61, 0xE3, 0x0B}};
};

// Two standard types have an ID but no stream interface: no pin accepts them.
inline constexpr platform::Guid CharacterDataTypeID{
    0x3241B885, 0x95E1, 0x495F, {0xAC, 0xEC, 0x4A, 0x1C, 0x98, 0x87, 0x2B, 0x63}};
inline constexpr platform::Guid RangedRealDataTypeID{
    0x648AC95D, 0x2772, 0x427C, {0xAD, 0x9D, 0x2B, 0x7F, 0x1E, 0xDD, 0xE1, 0xA7}};

// Makes every interface above answer QueryInterface. Run by the unit's
// start-up; running it again changes nothing.
void RegisterStandardStreamInterfaces();

// The registry's send function of IGKDataStream: a handler that is a data
// stream gets the delivery in its DispatchData; any other gets nothing.
TGKNotifyResult DataStreamNotification(TGKPin* Sender, IGKStream* Handler, PDataTypeID DataTypeID,
                                       const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);

// What the clock pins send on "Clock", downstream and upstream: a clock stream
// gets the operation unchanged; the result is always empty.
TGKNotifyResult ClockStreamNotification(IGKStream* Handler, PDataTypeID DataTypeID,
                                        const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State);
