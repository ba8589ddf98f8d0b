#pragma once
// A pointer to a control that turns null when the control is freed, as Qt's
// guarded pointers do for its objects: for code that holds a control across
// a call into a user's handler, which may free any control, and for objects
// that keep a control beyond one call. Main thread, as controls are.

namespace platform {

class TControl;

class TControlWatch {
public:
    TControlWatch() = default;
    explicit TControlWatch(TControl* AControl) { Watch(AControl); }
    TControlWatch(const TControlWatch& AOther) { Watch(AOther.FControl); }
    TControlWatch& operator=(const TControlWatch& AOther)
    {
        Watch(AOther.FControl);
        return *this;
    }
    ~TControlWatch() { Watch(nullptr); }

    TControl* Control() const { return FControl; }
    explicit operator bool() const { return FControl != nullptr; }

    // Every watch of AControl turns null; a control calls it as it is freed.
    static void Forget(const TControl* AControl);

protected:
    void Watch(TControl* AControl);

private:
    // Only watches of a control are linked, so a control that goes finds
    // only those.
    TControl* FControl = nullptr;
    TControlWatch* FPrev = nullptr;
    TControlWatch* FNext = nullptr;
};

// The same for a control of a given class, which need not be complete where
// the watch is only declared or read.
template <class T>
class TWatched : public TControlWatch {
public:
    TWatched() = default;
    explicit TWatched(T* AControl) { *this = AControl; }
    TWatched& operator=(T* AControl)
    {
        Watch(AControl);
        FTyped = AControl;
        return *this;
    }

    T* Get() const { return Control() ? FTyped : nullptr; }
    T* operator->() const { return Get(); }

private:
    T* FTyped = nullptr;
};

} // namespace platform
