#pragma once
// Unit-level helpers of the pin framework.

#include "platform/classes/component.h"
#include "platform/classes/filer.h"

// The root of a component: the root of its pins, pin names, pin lists and
// state dispatchers. nil for nil; the component itself when it has no owner,
// when its owner is the application object, or when it is a form; otherwise
// the root of its owner.
platform::TComponent* GetRootComponent(platform::TComponent* AComponent);

// True for the four string kinds of stored values (string, long string, wide
// string, UTF-8 string).
bool IsStringValueType(platform::TValueType AValueType);
