/*
 * Cuts bars off a shrinking free rectangle in one pass over the views. Each visible bar moves its
 * edge inwards and may raise the margins, which the filling view reads when its turn comes. List
 * order therefore matters: a bar placed after the filling view no longer narrows it.
 */
#include "scope/views/view_layout.h"

#include <algorithm>

#include "scope/display/display_lists.h"
#include "scope/views/display_component.h"

using platform::TRect;

void LayoutViews(const TNZDisplayViews& Views, int PlotWidth, int PlotHeight)
{
    TRect r{0, 0, PlotWidth, PlotHeight};
    int hStart = 0, hEnd = 0; // asked by top and bottom bars
    int vStart = 0, vEnd = 0; // asked by left and right bars
    for (int i = 0; i < Views.Count(); ++i) {
        TNZDisplayView* view = Views[i];
        // Set before the questions below, so the view already holds the current free rectangle
        // when asked; a hidden view keeps it.
        view->SetDrawRect(r);
        if (!view->IsVisibleForced()) continue;
        const TNZViewAlign align = view->GetViewAlign();
        TRect own = r;
        switch (align) {
        case vaTop:
        case vaBottom: {
            const int h = view->DefaultRect().cy;
            if (align == vaTop) {
                own.Bottom = r.Top + h;
                r.Top += h;
            } else {
                own.Top = r.Bottom - h;
                r.Bottom -= h;
            }
            hStart = std::max(hStart, view->GetStartMargin());
            hEnd = std::max(hEnd, view->GetEndMargin());
            break;
        }
        case vaLeft:
        case vaRight: {
            const int w = view->DefaultRect().cx;
            if (align == vaLeft) {
                own.Right = r.Left + w;
                r.Left += w;
            } else {
                own.Left = r.Right - w;
                r.Right -= w;
            }
            vStart = std::max(vStart, view->GetStartMargin());
            vEnd = std::max(vEnd, view->GetEndMargin());
            break;
        }
        default:
            // Margins count from the plot's edges, not from r: with r.Left at 40, a start margin
            // of 10 changes nothing, while one of 50 moves the left edge to 50.
            own = {std::max(r.Left, hStart), std::max(r.Top, vStart), std::min(r.Right, PlotWidth - hEnd),
                   std::min(r.Bottom, PlotHeight - vEnd)};
            break;
        }
        view->SetDrawRect(own);
    }
}
