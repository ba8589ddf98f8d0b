/*
 * Joins an error text and its code into an exception message.
 */
#include "data/common/nz_exception.h"

#include <cstdio>

std::string ENZException::ErrorMessage(const std::string& text, int32_t code)
{
    // Code -1 gives the tail " - 4294967295 - FFFFFFFF".
    const auto word = static_cast<uint32_t>(code);
    char tail[40];
    std::snprintf(tail, sizeof tail, " - %u - %X", word, word);
    return text + tail;
}

ENZException ENZException::FromError(const std::string& text, int32_t code)
{
    return ENZException(ErrorMessage(text, code));
}
