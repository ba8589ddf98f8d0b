#pragma once
// What the elements ask of the chart they are placed on, beyond what the
// markers ask and the axis numbering: its channels and cursors, and whether
// cursors stay in view. Declared with the elements; the chart implements it
// (scope/core).

#include "scope/axes/axis_numbering.h"
#include "scope/markers/marker_chart.h"

class TNZDisplayCursors;
class TNZScopeChannels;

class INZElementChart : public INZMarkerChart, public INZAxisNumbering {
public:
    virtual TNZScopeChannels* Channels() const = 0;
    virtual TNZDisplayCursors* Cursors() const = 0;
    virtual bool CursorsStayInView() const = 0;

protected:
    ~INZElementChart() = default;
};
