// fuzz-sources: platform/classes
//
// The form reader on arbitrary text. Every input must either read or raise
// one of the class library's exceptions with a position; whatever reads must
// write back to a text that reads again and writes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/classes/errors.h"
#include "platform/classes/filer.h"
#include "tests/platform/classes_fixtures.h"

using namespace platform;

namespace {

std::string ReadAndWrite(std::string_view text, bool& ok)
{
    fixtures::LoadedLog().clear();
    auto* form = new fixtures::TTestForm(nullptr);
    std::string written;
    ok = false;
    try {
        ReadComponentFromText(text, form);
        written = WriteComponentToText(form);
        ok = true;
    } catch (const Exception& e) {
        // Errors of the text itself must say where they are.
        if (!e.HasPosition()) {
            std::fprintf(stderr, "error without position: %s\n", e.what());
            std::abort();
        }
    }
    Free(form);
    return written;
}

// The value calls that readers of defined properties use, on the same text.
void WalkValues(std::string_view text)
{
    try {
        TReader reader(text);
        for (int i = 0; i < 10000 && reader.NextValue() != vaNull; ++i) {
            switch (reader.NextValue()) {
            case vaList: reader.ReadListBegin(); break;
            case vaExtended: reader.ReadFloat(); break;
            case vaString: reader.ReadString(); break;
            default: reader.SkipValue(); break;
            }
        }
    } catch (const Exception&) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (fixtures::RegisterFixtureClasses(), true);
    (void)registered;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    const std::string first = ReadAndWrite(text, ok);
    if (ok) {
        bool again = false;
        const std::string second = ReadAndWrite(first, again);
        if (!again || second != first) {
            std::fprintf(stderr, "written text does not read back the same:\n%s\n---\n%s\n", first.c_str(),
                         second.c_str());
            std::abort();
        }
    }
    WalkValues(text);
    return 0;
}
