/*
 * Stores and restores the float properties that read 0 or NaN. DefineFloatsProperty registers a
 * reader and a writer on the filer; the writer lists what ZeroFloats finds, and the reader sets
 * each listed property by name. ZeroFloats runs once to decide whether there is data and again
 * when writing.
 */
#include "framework/components/rq_floats.h"

#include <cmath>
#include <vector>

using namespace platform;

namespace {

// The plain-float properties that read 0, or compare unordered with it, in
// name order.
std::vector<const TPropInfo*> ZeroFloats(const TObject* Instance)
{
    std::vector<const TPropInfo*> zeros;
    for (const TPropInfo* prop : GetPropList(Instance, true)) {
        if (!IsPlainFloatType(prop->PropType)) continue;
        const double value = static_cast<double>(GetFloatProp(Instance, prop));
        // NaN needs its own test because it compares unequal to 0; a negative zero passes the
        // first test.
        if (value == 0 || std::isnan(value)) zeros.push_back(prop);
    }
    return zeros;
}

void WriteFloats(TWriter& Writer, const TObject* Instance)
{
    const std::vector<const TPropInfo*> zeros = ZeroFloats(Instance);
    if (zeros.empty()) return;
    Writer.WriteListBegin();
    for (const TPropInfo* prop : zeros) {
        Writer.WriteListBegin();
        Writer.WriteIdent(prop->Name);
        Writer.WriteFloat(GetFloatProp(Instance, prop));
        Writer.WriteListEnd();
    }
    Writer.WriteListEnd();
}

void ReadFloats(TReader& Reader, TObject* Instance)
{
    Reader.ReadListBegin();
    while (Reader.NextValue() == vaList) {
        Reader.ReadListBegin();
        const std::string name = Reader.ReadIdent();
        const long double value = Reader.ReadFloat();
        // Name and value have both been read by now, so an entry with an unknown name is dropped
        // without putting the reader out of step.
        if (const TPropInfo* prop = GetPropInfo(Instance, name)) {
            // An entry that cannot be set (read-only, not a float, refused
            // by its writer) is skipped.
            try {
                SetFloatProp(Instance, prop, value);
            } catch (...) {}
        }
        Reader.ReadListEnd();
    }
    Reader.ReadListEnd();
}

} // namespace

bool IsPlainFloatType(const TTypeInfo* Type)
{
    if (!Type || Type->Kind != tkFloat) return false;
    const std::string name = Type->Name();
    // Dates and times share the tkFloat kind, so only the type name tells them apart.
    return name != "TTime" && name != "TDate" && name != "TDateTime";
}

void DefineFloatsProperty(TFiler& Filer, TObject* Instance)
{
    const bool hasData = !ZeroFloats(Instance).empty();
    Filer.DefineProperty(
        "_Floats", [Instance](TReader& Reader) { ReadFloats(Reader, Instance); },
        [Instance](TWriter& Writer) { WriteFloats(Writer, Instance); }, hasData);
}
