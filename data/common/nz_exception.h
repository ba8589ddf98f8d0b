#pragma once
// The family's exception: what a component raises when its error report was
// not marked handled by an OnError handler.

#include <cstdint>
#include <string>

#include "platform/classes/errors.h"

class ENZException : public platform::Exception {
public:
    using platform::Exception::Exception;

    // The message of a component error report: "%s - %u - %x" with the text,
    // the code as unsigned decimal and the code again in upper-case hex, both
    // read as the 32-bit word the code is stored in.
    static std::string ErrorMessage(const std::string& text, int32_t code);
    static ENZException FromError(const std::string& text, int32_t code);
};
