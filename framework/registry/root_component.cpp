/*
 * Climbs the ownership chain to a component's root, and sorts stored value kinds into strings and
 * others.
 */
#include "framework/registry/root_component.h"

#include "platform/classes/application.h"
#include "platform/classes/custom_form.h"

platform::TComponent* GetRootComponent(platform::TComponent* AComponent)
{
    while (AComponent) {
        platform::TComponent* owner = AComponent->Owner();
        // The form test looks at the component and the application test at its owner, so a form
        // owned by another form is its own root.
        if (!owner || dynamic_cast<platform::TApplication*>(owner) || dynamic_cast<platform::TCustomForm*>(AComponent))
            return AComponent;
        AComponent = owner;
    }
    // Reached only when nil was passed in, as the loop moves on to non-nil owners alone.
    return nullptr;
}

bool IsStringValueType(platform::TValueType AValueType)
{
    switch (AValueType) {
    case platform::vaString:
    case platform::vaLString:
    case platform::vaWString:
    case platform::vaUTF8String: return true;
    default: return false;
    }
}
