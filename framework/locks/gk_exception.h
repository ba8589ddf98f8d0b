#pragma once
// The framework's own error: raised where a caller misuses pins, gates or
// operations in a way that cannot be answered by a result value.

#include <stdexcept>
#include <string>

class EGKException : public std::runtime_error {
public:
    explicit EGKException(const std::string& message) : std::runtime_error(message) {}
};
