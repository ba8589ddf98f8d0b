#pragma once
// A scope with two elements of every kind and an additional axis of each
// direction, so that every page of the settings dialog has a second row.

#include "platform/classes/component.h"
#include "scope/axes/scope_axes.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/scope_control.h"
#include "scope/elements/cursors/cursor_link.h"
#include "scope/elements/cursors/display_cursor.h"
#include "scope/elements/zones/display_zone.h"

namespace settingsfix {

struct AssembledScope {
    platform::TComponent Owner{nullptr};
    TNZScope* Scope = new TNZScope(&Owner);
    TNZScopeXAxis X1{Scope};
    TNZScopeYAxis Y1{Scope};
    AssembledScope()
    {
        Scope->Channels()->Clear(); // a new scope starts with one channel
        for (const char* name : {"Channel0", "Channel1"})
            Scope->Channels()->Add()->SetName(name);
        for (int i = 0; i < 2; ++i) {
            Scope->ChannelLinks()->Add();
            Scope->Zones()->Add();
            Scope->Ellipses()->Add();
            Scope->Cursors()->Add();
            Scope->CursorLinks()->Add();
        }
        Scope->XAxis()->AddAdditionalAxis(&X1);
        Scope->YAxis()->AddAdditionalAxis(&Y1);
    }
    ~AssembledScope()
    {
        Scope->XAxis()->RemoveAdditionalAxis(&X1);
        Scope->YAxis()->RemoveAdditionalAxis(&Y1);
    }
    AssembledScope(const AssembledScope&) = delete;
};

} // namespace settingsfix
