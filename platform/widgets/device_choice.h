#pragma once
// The choice of an output device by the user, in the portable terms of the
// components: names in, the picked name out. The dialog itself is
// TRQDeviceListForm (device_list_form.h).

#include <string>
#include <vector>

namespace platform {

// Shows the device list ("None", "Default", then ADevices) centred over the
// calling thread's top window, starting from ADeviceName; on OK stores the
// pick in ADeviceName and returns true, on Cancel leaves it and returns false.
bool ChooseDevice(const std::vector<std::string>& ADevices, std::string& ADeviceName);

} // namespace platform
