/*
 * Lets a test watch what a scope draws without inspecting pixels. A placed scope paints into an
 * image through its host, counting each scene, while recording items and channels added to its
 * collections append a line to a shared log whenever the scene calls them. The order of the lines
 * is the order of the calls. The test owns the log and clears it between steps.
 */
#pragma once
// Scope test fixtures: a scope placed in a host widget (so it paints), and
// recording stand-ins for views, element items and channels that log each
// draw call the scene makes.

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "platform/classes/object.h"
#include "scope/channels/channel_collection.h"
#include "scope/core/scope_control.h"
#include "scope/views/data_view.h"

namespace scopefix {

using Log = std::vector<std::string>;

// A scope that counts its scene drawings.
class TCountingScope : public TNZScope {
public:
    using TNZScope::TNZScope;
    int scenes = 0;
    void DrawScene(platform::TCanvas* ACanvas, const platform::TRect& ARect, bool APrinting,
                   const platform::TRegion& ARegion) override
    {
        // Counts direct calls, such as a print, as well as those made by painting.
        ++scenes;
        TNZScope::DrawScene(ACanvas, ARect, APrinting, ARegion);
    }
};

struct PlacedScope {
    // Declared before the owner so that it is destroyed after the scope it hosts.
    QWidget host;
    platform::TComponent owner{nullptr};
    TCountingScope* scope = new TCountingScope(&owner);
    PlacedScope(int width, int height)
    {
        host.resize(width + 20, height + 20);
        scope->SetBounds(0, 0, width, height);
        scope->SetParentWindow(&host);
        // The window can be created only once the parent window is set.
        scope->HandleNeeded();
    }
    QImage Paint() { return scope->PaintToImage(); }
};

class TRecItem : public TNZSceneItem {
public:
    TRecItem(platform::TCollection* Collection, Log* ALog, std::string AName)
        : TNZSceneItem(Collection), log(ALog), name(std::move(AName))
    {}
    Log* log;
    std::string name;
    void DrawPart(TNZDisplayDrawPart APart, platform::TCanvas*, bool, const platform::TRect&) override
    {
        // Indexed by the value of APart, so the names must keep the order of the enumeration.
        static const char* parts[] = {"bg", "fg", "features", "text"};
        log->push_back(name + " " + parts[APart]);
    }
    void Draw(platform::TCanvas*, const platform::TRect&, bool) override { log->push_back(name); }
};

class TRecChannel : public TNZScopeChannel {
public:
    TRecChannel(platform::TCollection* Collection, Log* ALog) : TNZScopeChannel(Collection), log(ALog) {}
    Log* log;
    // Raises the flag without supplying any data.
    void MarkNewBuffer() { FHasNewBuffer = true; }
    void UpdateDrawData() override
    {
        log->push_back("take new data");
        TNZScopeChannel::UpdateDrawData();
    }
    void Draw(platform::TCanvas*, const platform::TRect&, bool) override { log->push_back("channel"); }
};

} // namespace scopefix
