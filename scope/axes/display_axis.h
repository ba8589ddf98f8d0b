#pragma once
// TNZDisplayAxis: the base of every axis, as far as the display core needs
// it now: it registers in the display's axis lists, keeps its additional
// axes (a main axis's), and offers the steps the refresh cycle runs. The
// scale, zoom window and ticks arrive with the axis itself.

#include <vector>

#include "scope/views/optional_view.h"

class TNZDisplayAxis : public TNZOptionalView {
    PLATFORM_CLASS(TNZDisplayAxis, TNZOptionalView)
public:
    TNZDisplayAxis(TNZDataDisplay* ADisplay, bool AIsXAxis);
    ~TNZDisplayAxis() override;

    bool IsXAxis() const { return FIsXAxis; }
    platform::TSize GetDefaultRect() const override { return {0, 0}; }

    // A main axis's additional axes, in order.
    int AdditionalAxisCount() const { return static_cast<int>(FAdditionalAxes.size()); }
    TNZDisplayAxis* AdditionalAxis(int Index) const { return FAdditionalAxes.at(static_cast<std::size_t>(Index)); }
    void AddAdditionalAxis(TNZDisplayAxis* AAxis) { FAdditionalAxes.push_back(AAxis); }
    void RemoveAdditionalAxis(TNZDisplayAxis* AAxis);

    // Refresh-cycle steps: the X axis's sample count from its channels, the
    // cached limits, and a Y axis's auto-scaling history.
    virtual void UpdateSamples() {}
    virtual void InvalidateCachedValues(bool /*AFull*/) {}
    virtual void AddHistory() {}
    virtual void ResetHistory() {}

private:
    bool FIsXAxis;
    std::vector<TNZDisplayAxis*> FAdditionalAxes;
};

class TNZScopeXAxis : public TNZDisplayAxis {
    PLATFORM_CLASS(TNZScopeXAxis, TNZDisplayAxis)
public:
    explicit TNZScopeXAxis(TNZDataDisplay* ADisplay);
};

class TNZScopeYAxis : public TNZDisplayAxis {
    PLATFORM_CLASS(TNZScopeYAxis, TNZDisplayAxis)
public:
    explicit TNZScopeYAxis(TNZDataDisplay* ADisplay);
};
