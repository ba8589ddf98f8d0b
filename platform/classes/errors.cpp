/*
 * Keeps the text that what() returns in step with the message and position: construction and every
 * change to either end in Rebuild.
 */
#include "platform/classes/errors.h"

#include <utility>

namespace platform {

Exception::Exception(std::string message) : message_(std::move(message)) { Rebuild(); }

void Exception::SetMessage(std::string message)
{
    message_ = std::move(message);
    Rebuild();
}

void Exception::SetPosition(int line, int column)
{
    if (line_ > 0 || line <= 0) return;
    line_ = line;
    column_ = column;
    Rebuild();
}

void Exception::Rebuild()
{
    // Starting again from message_ means a later SetMessage replaces the text without losing or
    // doubling the position suffix.
    text_ = message_;
    if (line_ > 0) text_ += " on line " + std::to_string(line_) + ", column " + std::to_string(column_);
}

void ListIndexError(long long index) { throw EListError("List index out of bounds (" + std::to_string(index) + ")"); }

} // namespace platform
