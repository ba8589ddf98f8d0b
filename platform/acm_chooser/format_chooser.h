#pragma once
// The codec service's format-choice dialog: the user picks a format tag, then
// one of the standard formats the service offers for it. Programs without a
// user (tests) answer it through platform::TDialogChooser<TChosenFormat>.

#include <cstdint>
#include <vector>

#include "platform/acm/acm_types.h"

namespace platform::acm {

// The dialog starts on the format passed in (else on the first listed one).
inline constexpr unsigned kChooseInitToFormat = 0x40;
// The user closed the dialog without choosing.
inline constexpr MmResult kErrCanceled = 0x204;

struct TChosenFormat {
    std::vector<std::uint8_t> Record; // a wave format record with its extra bytes
};

// On a choice, Record becomes the chosen record (18 bytes plus its extra
// bytes) and the result is kOk; when cancelled it is kErrCanceled and Record
// is unchanged.
MmResult FormatChoose(std::vector<std::uint8_t>& Record, unsigned Style);

} // namespace platform::acm
