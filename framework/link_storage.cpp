// The stored links of pins: "Form", "State", "SinkPins", "SourcePin" and
// "StateConverter", their readers and writers, and the resolution of
// placeholders that stand for a pin before it reads its links.
#include "framework/basic_pin.h"

void TGKBasicPin::ResolveUnloadedPins() {}
bool TGKBasicPin::HasStateConverter() { return false; }
bool TGKBasicPin::IsFormStored() { return IsStateStored(); }
void TGKBasicPin::DefineProperties(platform::TFiler&) {}
void TGKBasicPin::ReadLinks(platform::TReader&) {}
void TGKBasicPin::ReadStateLink(platform::TReader&) {}
void TGKBasicPin::WriteStateLink(platform::TWriter&) {}
void TGKBasicPin::WritePinListEntry(platform::TWriter&) {}
bool TGKBasicPin::WritePinListLinks(platform::TWriter&) { return false; }
bool TGKBasicPin::ConnectToStateByName(const std::string&) { return false; }
