/*
 * Provides the conversions between stream formats and the class information of the converters. The
 * views pass the source handle straight to a buffer class, while the integer and audio conversions
 * first ask for the interface they need and answer nil when the source lacks it.
 */
#include "data/streams/format_converters.h"

#include "data/audio/audio_buffer.h"
#include "data/buffers/block_buffer.h"
#include "data/buffers/real_matrix_buffer.h"
#include "framework/components/plain_class_info.h"

using platform::Ref;

GK_PLAIN_CLASS_INFO(TNZGKIntToBinaryFormatConverter)
GK_PLAIN_CLASS_INFO(TNZGKRealToBinaryFormatConverter)
GK_PLAIN_CLASS_INFO(TNZGKComplexToBinaryFormatConverter)
GK_PLAIN_CLASS_INFO(TNZGKIntToRealFormatConverter)
GK_PLAIN_CLASS_INFO(TNZGKRealToRealMatrixFormatConverter)
GK_PLAIN_CLASS_INFO(TGKAudioToIntFormatConverter)
GK_PLAIN_CLASS_INFO(TGKAudioToRealFormatConverter)
GK_PLAIN_CLASS_INFO(TGKAudioToBinaryFormatConverter)

// The whole storage of the source handle as bytes, no copy: an audio
// buffer's view begins with its 40 header bytes.
Ref<INZData> ByteView(const Ref<INZData>& Buffer) { return TNZBlockBuffer::CreateUniversal(Buffer); }

Ref<INZData> MatrixView(const Ref<INZData>& Buffer) { return TNZRealMatrixBuffer::CreateUniversal(Buffer); }

Ref<INZData> IntegerValuesAsReal(const Ref<INZData>& Buffer)
{
    auto ints = platform::RefCast<INZIntegerBuffer>(Buffer);
    if (!ints) return nullptr;
    // The local reference keeps the source alive while its values are read through the bare
    // pointer.
    return TNZRealBuffer::CreateIntegerData(ints->Read(), ints->GetSize());
}

namespace {
// One body serves both element types: the member pointer selects the extraction, and TResult must
// match its output parameter.
template <class TResult>
Ref<INZData> FirstChannel(const Ref<INZData>& Buffer, void (IKRAudioBuffer::*Extract)(std::uint32_t, Ref<TResult>&))
{
    auto audio = platform::RefCast<IKRAudioBuffer>(Buffer);
    if (!audio) return nullptr;
    // Starts as nil, so nil is returned if the extraction sets nothing. Channel 0 is the one
    // requested.
    Ref<TResult> result;
    ((*audio).*Extract)(0, result);
    return result;
}
} // namespace

Ref<INZData> FirstChannelAsIntegers(const Ref<INZData>& Buffer)
{
    return FirstChannel<INZIntegerBuffer>(Buffer, &IKRAudioBuffer::ChannelToInteger);
}

Ref<INZData> FirstChannelAsReals(const Ref<INZData>& Buffer)
{
    return FirstChannel<INZRealBuffer>(Buffer, &IKRAudioBuffer::ChannelToReal);
}
