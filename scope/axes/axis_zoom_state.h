#pragma once
// The saved zoom state of the display's axes: one entry per axis with its
// zoom window and whether it is zoomed. The zoom history keeps a list of
// these states for undo and redo.

#include <memory>
#include <vector>

class TNZDisplayAxis;

struct TNZAxisZoomListItem {
    TNZDisplayAxis* Axis = nullptr;
    double Min = 0;
    double Max = 0;
    bool Zoomed = false;
};

class TNZAxisZoomList {
public:
    // Appends AAxis with its current window and zoomed flag.
    void Add(TNZDisplayAxis* AAxis);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TNZAxisZoomListItem& Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
    // Same axes, same zoomed flags, and the same windows where both are
    // zoomed (the window of an axis that is not zoomed does not count).
    bool IsEqual(const TNZAxisZoomList& AOther) const;

private:
    std::vector<TNZAxisZoomListItem> FItems;
};

// The zoom history of one direction (undo or redo): at most 100 states, a
// state equal to the newest one not added again.
class TNZDisplayZoomList {
public:
    TNZDisplayZoomList();
    ~TNZDisplayZoomList();
    void Add(std::unique_ptr<TNZAxisZoomList> AAxisList);
    // The newest state, taken off the list; nil when empty.
    std::unique_ptr<TNZAxisZoomList> Get();
    bool HasItems() const { return !FList.empty(); }
    int Count() const { return static_cast<int>(FList.size()); }
    void Clear();

private:
    std::vector<std::unique_ptr<TNZAxisZoomList>> FList;
};
