#include "data/common/enum_names.h"

#include <cctype>

namespace {

// The class library's test: a character that lower-casing (upper-casing)
// leaves unchanged; for ASCII text that is everything but the capitals
// (lower-case letters).
bool SameLower(char c) { return std::tolower(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c); }
bool SameUpper(char c) { return std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c); }

} // namespace

void EnumNamesToStrings(const platform::TTypeInfo* TypeInfo, std::vector<std::string>& Strings, bool StripPrefix,
                        bool SplitWords)
{
    Strings.clear();
    if (!TypeInfo) return;
    for (std::int64_t value = 0; value <= TypeInfo->MaxValue; ++value) {
        std::string name = platform::GetEnumName(TypeInfo, value);
        if (StripPrefix)
            while (name.size() >= 2 && SameLower(name[0]))
                name.erase(0, 1);
        if (SplitWords)
            for (std::size_t k = name.size(); k >= 2; --k)
                if (SameUpper(name[k - 1])) name.insert(k - 1, 1, ' ');
        Strings.push_back(std::move(name));
    }
}
