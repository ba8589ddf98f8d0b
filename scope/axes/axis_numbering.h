#pragma once
// The axis numbering of a chart, which stored forms use to name the axes an
// item is bound to: main X = 0, its additional axes 1 .. n, main Y = n + 1,
// the Y axis's additional axes after it. Declared with the axes; the chart
// implements it (scope/core).

class TNZDisplayAxis;

class INZAxisNumbering {
public:
    virtual int GetXAxisIndex(const TNZDisplayAxis* AAxis) const = 0;
    virtual int GetYAxisIndex(const TNZDisplayAxis* AAxis) const = 0;
    virtual TNZDisplayAxis* GetXAxis(int AIndex) const = 0;
    virtual TNZDisplayAxis* GetYAxis(int AIndex) const = 0;

protected:
    ~INZAxisNumbering() = default;
};
