#pragma once
// The layout pass: every view in list order gets the free rectangle, a bar
// takes its size from the free rectangle's edge it is aligned to, and the
// filling view (the data view) gets what is left, narrowed by the largest
// margins the bars ask for at their ends (room for overhanging labels).

class TNZDisplayViews;

void LayoutViews(const TNZDisplayViews& Views, int PlotWidth, int PlotHeight);
