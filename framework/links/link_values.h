#pragma once
// The value layouts of stored links, shared by pins and pin lists. A link
// names the pin at its other end by ident name (an identifier), display name
// (a string, left out when equal to the ident name) and, when the link is
// ordered after another sink, that sink's ident name (an identifier).

#include <string>

#include "platform/classes/filer.h"

class TGKBasicPin;

struct TGKStoredLink {
    std::string Ident;
    std::string Display; // the ident name when none was stored
    std::string After;   // empty without a notify-after pin
};

// Reads Ident, (Ident [After] [Display]), (Ident Display), and the nested
// forms a sink writes: ((Ident After)) and (((Ident Display) After)).
TGKStoredLink ReadStoredLink(platform::TReader& Reader);

// A sink element of "SinkPins": Ident, (Ident After), (Ident Display) or
// (Ident After Display).
void WriteSinkElement(platform::TWriter& Writer, TGKBasicPin* ASink, TGKBasicPin* AAfter);
// A "SourcePin" value: Ident or (Ident Display); with an after pin
// ((Ident After)) or (((Ident Display) After)).
void WriteSourceValue(platform::TWriter& Writer, TGKBasicPin* ASource, TGKBasicPin* AAfter);

// The dispatcher name of a "State" value: a string, or a list whose first
// element is the name and whose member elements are skipped.
std::string ReadStateValue(platform::TReader& Reader);
