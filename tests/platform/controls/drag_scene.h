// Three named controls side by side on a shown window, for the drag and dock
// tests: the source, a target and another control.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/controls/win_control.h"

namespace drag_scene {

// A component's name, another object's class name, "nil" for none.
inline std::string NameOf(const platform::TObject* Object)
{
    if (!Object) return "nil";
    if (auto* c = dynamic_cast<const platform::TComponent*>(Object)) return c->Name();
    return Object->ClassName();
}

struct TDragScene {
    QWidget window;
    platform::TComponent owner{nullptr};
    platform::TCustomControl* Make(const char* Name, platform::TRect Bounds)
    {
        auto* c = new platform::TCustomControl(&owner);
        c->SetName(Name);
        c->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
        c->SetParentWindow(&window);
        EXPECT_TRUE(c->HandleNeeded());
        return c;
    }
    platform::TCustomControl* source = Make("source", {10, 10, 70, 60});
    platform::TCustomControl* target = Make("target", {100, 10, 160, 60});
    platform::TCustomControl* other = Make("other", {200, 10, 260, 60});
    TDragScene()
    {
        window.resize(300, 120);
        window.show();
    }
    ~TDragScene() { QApplication::restoreOverrideCursor(); }
};

} // namespace drag_scene
