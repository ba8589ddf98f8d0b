#pragma once
// The class library's exception classes, as C++ exceptions. Each carries the
// class library's message text; errors found while reading a stored
// description also carry the line and column where the reader stood, and
// append them to the message.

#include <exception>
#include <string>

namespace platform {

class Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const char* what() const noexcept override { return text_.c_str(); }
    const std::string& Message() const { return message_; }
    void SetMessage(std::string message);

    // 1-based; 0 when the error has no position in a description.
    int Line() const { return line_; }
    int Column() const { return column_; }
    bool HasPosition() const { return line_ > 0; }
    // Keeps the first position given: the innermost reader knows it best.
    void SetPosition(int line, int column);

private:
    void Rebuild();
    std::string message_;
    std::string text_;
    int line_ = 0;
    int column_ = 0;
};

#define PLATFORM_DECLARE_EXCEPTION(Name, Base)                                                                         \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
    }

PLATFORM_DECLARE_EXCEPTION(EConvertError, Exception);
PLATFORM_DECLARE_EXCEPTION(EListError, Exception);
PLATFORM_DECLARE_EXCEPTION(EComponentError, Exception);
PLATFORM_DECLARE_EXCEPTION(EPropertyError, Exception);
PLATFORM_DECLARE_EXCEPTION(EPropertyConvertError, Exception);
PLATFORM_DECLARE_EXCEPTION(EParserError, Exception);
PLATFORM_DECLARE_EXCEPTION(EStreamError, Exception);
PLATFORM_DECLARE_EXCEPTION(EFilerError, EStreamError);
PLATFORM_DECLARE_EXCEPTION(EReadError, EFilerError);
PLATFORM_DECLARE_EXCEPTION(EWriteError, EFilerError);
PLATFORM_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
PLATFORM_DECLARE_EXCEPTION(EMethodNotFound, EFilerError);
// Files that cannot be created or opened: 'Cannot create file "name". reason'.
PLATFORM_DECLARE_EXCEPTION(EFCreateError, EStreamError);
PLATFORM_DECLARE_EXCEPTION(EFOpenError, EStreamError);
// The run-time errors the system's buffers raise: a bad index ("Index out of
// range = 5"), an exhausted heap ("Out of memory"), an interface the object
// does not offer ("Invalid class typecast"), an integer division by zero
// ("Division by zero").
PLATFORM_DECLARE_EXCEPTION(ERangeError, Exception);
PLATFORM_DECLARE_EXCEPTION(EOutOfMemory, Exception);
PLATFORM_DECLARE_EXCEPTION(EInvalidCast, Exception);
PLATFORM_DECLARE_EXCEPTION(EDivByZero, Exception);

// "List index out of bounds (5)"
[[noreturn]] void ListIndexError(long long index);

} // namespace platform
