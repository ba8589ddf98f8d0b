#pragma once
// What the markers ask of the chart they are drawn on: its marker groups,
// and the highlight and trail settings they draw with. Declared with the
// markers; the chart implements it (scope/core).

class TNZDisplayHighlighting;
class TNZDisplayTrails;
class TNZScopeMarkerGroups;

class INZMarkerChart {
public:
    virtual TNZScopeMarkerGroups* MarkerGroups() const = 0;
    virtual TNZDisplayHighlighting* Highlighting() const = 0;
    virtual TNZDisplayTrails* Trails() const = 0;

protected:
    ~INZMarkerChart() = default;
};
