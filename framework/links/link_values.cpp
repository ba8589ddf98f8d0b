/*
 * Turns links between pins into stored values and back. The reader goes down through the nesting
 * to the innermost identifier and sorts what follows by value kind, so one function takes the
 * forms of both writers. The writers leave out a display name equal to the ident name, and
 * ReadStoredLink puts it back.
 */
#include "framework/links/link_values.h"

#include "framework/pins/basic_pin.h"
#include "framework/registry/root_component.h"
#include "platform/classes/errors.h"

using platform::TReader;
using platform::TWriter;

namespace {

void ReadLinkTerm(TReader& Reader, TGKStoredLink& ALink)
{
    if (Reader.NextValue() != platform::vaList) {
        ALink.Ident = Reader.ReadIdent();
        return;
    }
    Reader.ReadListBegin();
    // The first element may itself be a list. For (((A "B") C)) the innermost call sets Ident to
    // A, the list around it adds Display B, the next one After C, and the outermost adds nothing.
    ReadLinkTerm(Reader, ALink);
    while (!Reader.EndOfList()) {
        // The value kind alone tells the two optional names apart: an identifier is After,
        // anything else is read as Display.
        if (Reader.NextValue() == platform::vaIdent)
            ALink.After = Reader.ReadIdent();
        else
            ALink.Display = Reader.ReadString();
    }
    Reader.ReadListEnd();
}

// Ident alone when both names are equal, else (Ident Display).
void WriteNames(TWriter& Writer, TGKBasicPin* APin)
{
    const std::string ident = APin->GetFullIdentName(true);
    const std::string display = APin->GetFullName(true);
    if (ident == display) {
        Writer.WriteIdent(ident);
        return;
    }
    Writer.WriteListBegin();
    Writer.WriteIdent(ident);
    Writer.WriteString(display);
    Writer.WriteListEnd();
}

} // namespace

TGKStoredLink ReadStoredLink(TReader& Reader)
{
    TGKStoredLink link;
    ReadLinkTerm(Reader, link);
    if (link.Display.empty()) link.Display = link.Ident;
    return link;
}

void WriteSinkElement(TWriter& Writer, TGKBasicPin* ASink, TGKBasicPin* AAfter)
{
    const std::string ident = ASink->GetFullIdentName(true);
    const std::string display = ASink->GetFullName(true);
    if (ident == display && !AAfter) {
        Writer.WriteIdent(ident);
        return;
    }
    Writer.WriteListBegin();
    Writer.WriteIdent(ident);
    // The after pin has to go out as an identifier and the display name as a string, or the reader
    // would mix them up.
    if (AAfter) Writer.WriteIdent(AAfter->GetFullIdentName(true));
    if (ident != display) Writer.WriteString(display);
    Writer.WriteListEnd();
}

void WriteSourceValue(TWriter& Writer, TGKBasicPin* ASource, TGKBasicPin* AAfter)
{
    if (!AAfter) {
        WriteNames(Writer, ASource);
        return;
    }
    Writer.WriteListBegin();
    Writer.WriteListBegin();
    WriteNames(Writer, ASource);
    Writer.WriteIdent(AAfter->GetFullIdentName(true));
    Writer.WriteListEnd();
    Writer.WriteListEnd();
}

std::string ReadStateValue(TReader& Reader)
{
    if (Reader.NextValue() != platform::vaList) return Reader.ReadString();
    Reader.ReadListBegin();
    std::string name = Reader.ReadString();
    while (!Reader.EndOfList())
        Reader.SkipValue();
    Reader.ReadListEnd();
    return name;
}
