#pragma once
// What the elements ask of the chart they are placed on, beyond what the
// markers ask: its channels and cursors, whether cursors stay in view, and
// the axis numbering stored forms use (main X = 0, its additional axes 1 ..
// n, main Y = n + 1, its additional axes after it). Declared with the
// elements; the chart implements it (scope/core).

#include "scope/markers/marker_chart.h"

class TNZDisplayAxis;
class TNZDisplayCursors;
class TNZScopeChannels;

class INZElementChart : public INZMarkerChart {
public:
    virtual TNZScopeChannels* Channels() const = 0;
    virtual TNZDisplayCursors* Cursors() const = 0;
    virtual bool CursorsStayInView() const = 0;
    virtual int GetXAxisIndex(const TNZDisplayAxis* AAxis) const = 0;
    virtual int GetYAxisIndex(const TNZDisplayAxis* AAxis) const = 0;
    virtual TNZDisplayAxis* GetXAxis(int AIndex) const = 0;
    virtual TNZDisplayAxis* GetYAxis(int AIndex) const = 0;

protected:
    ~INZElementChart() = default;
};
