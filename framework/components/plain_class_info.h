#pragma once
// The class information of a class that publishes nothing of its own: its
// name and its place in the class tree. Used once per class in its .cpp.

#include "platform/classes/typinfo.h"

#define GK_PLAIN_CLASS_INFO(Class)                                                                                     \
    const platform::TClassInfo& Class::StaticClassInfo()                                                               \
    {                                                                                                                  \
        static const platform::TClassInfo& info = platform::TClassBuilder<Class>(#Class).Build();                      \
        return info;                                                                                                   \
    }
