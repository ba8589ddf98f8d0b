#pragma once
// How a message gives its reason: after its own text, in parentheses, so the
// system's text stays as it is and the codes a component adds still follow.

#include <string>

namespace platform {

// " (reason)", or nothing when there is no reason to give.
inline std::string ReasonInParentheses(const std::string& AReason)
{
    return AReason.empty() ? AReason : " (" + AReason + ")";
}

} // namespace platform
