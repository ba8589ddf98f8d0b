#pragma once
// The wave-output service: devices by index (or the mapper, kWaveMapper),
// opened with a wave format record, fed with prepared headers that come back
// done through the callback, in order, on a thread of the service. No call
// blocks on playback. Devices come from the current backend: ALSA unless a
// program (or a test) installs another, such as the virtual device.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/waveout/backend.h"
#include "platform/waveout/wave_types.h"

namespace platform::waveout {

// Installs the backend later opens and device queries use; nullptr returns to
// ALSA. Devices already open keep the backend they were opened on. Returns the
// previous backend.
std::shared_ptr<Backend> SetBackend(std::shared_ptr<Backend> backend);
std::shared_ptr<Backend> CurrentBackend();

std::uint32_t DeviceCount();
Result GetDeviceCaps(std::uint32_t index, DeviceCaps& caps);

// `format` is a wave format record (18 bytes, 40 for the extensible tag). With
// kCallbackFunction in `flags`, `callback` receives the open, done and close
// messages with `instance`. When the device cannot be opened, `failure` (when
// given) receives why in words: the device by its name and the sound system's
// own reason; empty when there is nothing to add to the code.
Result Open(Handle* handle, std::uint32_t deviceId, const void* format, Callback callback, void* instance,
            std::uint32_t flags, std::string* failure = nullptr);
Result PrepareHeader(Handle handle, WaveHeader* header);
Result UnprepareHeader(Handle handle, WaveHeader* header);
Result Write(Handle handle, WaveHeader* header);
Result Pause(Handle handle);
Result Restart(Handle handle);
Result Reset(Handle handle);
Result Close(Handle handle);
// Under-runs the device recovered from since it was opened.
std::uint64_t UnderrunCount(Handle handle);

} // namespace platform::waveout
