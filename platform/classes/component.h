#pragma once
// TComponent: a named persistent object that owns the components created with
// it as owner and frees them when it is freed. A component knows the state it
// is in (being read from a description, loading, designed, destroyed), hears
// of components inserted into and removed from its owner's family through
// Notification, and runs Loaded once its description has been read and every
// reference in it resolved.
//
// Freeing: Free(component) (or delete) first marks the component and every
// component it owns csDestroying, then runs the destructors: the derived
// class's destructor body runs before the owned components are freed, as in
// the class library, so a derived destructor can still use them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/classes/set.h"

namespace platform {

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance,
};
using TComponentState = TSet<TComponentStateItem>;

enum TComponentStyleItem { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyle = TSet<TComponentStyleItem>;

enum TOperation { opInsert, opRemove };

class TComponent;
class TReader;
using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent {
    PLATFORM_CLASS(TComponent, TPersistent)
public:
    // Inserts the new component into AOwner's list (AOwner may be null).
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    void BeforeDestruction() override;

    // Owner and owned components.
    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Raises the list index error outside 0 .. ComponentCount - 1.
    TComponent* Components(int Index) const;
    // Position in the owner's list, -1 without owner.
    int ComponentIndex() const;
    // An owned component by name, ignoring case; null when there is none
    // (and for an empty name).
    TComponent* FindComponent(std::string_view AName) const;
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, last first.
    void DestroyComponents();
    // Marks this component and all it owns csDestroying.
    void Destroying();

    // Name: empty or a valid identifier, unique (ignoring case) among the
    // owner's components; raises EComponentError otherwise.
    const std::string& Name() const { return FName; }
    virtual void SetName(const std::string& NewName);

    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t Value) { FTag = Value; }

    TComponentState ComponentState() const { return FComponentState; }
    TComponentStyle ComponentStyle() const { return FComponentStyle; }
    // Marks this component and all it owns as designed (or not).
    void SetDesigning(bool Value, bool SetChildren = true);
    // A sub-component is owned by the object whose property holds it and is
    // stored inline with that object rather than by reference.
    void SetSubComponent(bool IsSubComponent);

    // Asks AComponent to tell this one (through Notification opRemove) when
    // it is freed, also when they have different owners.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // opInsert / opRemove of AComponent anywhere in this component's family;
    // the base passes it on to every owned component.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    // Runs after the component's description has been read and every
    // reference in the description resolved; the base clears csLoading.
    virtual void Loaded();

    // Form structure for storing: the components stored inside this one (in
    // the order given) and the component this one is stored inside.
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }
    // Called by the reader with the component whose "object ... end" block
    // encloses this one.
    virtual void SetParentComponent(TComponent*) {}
    // Reads this component's properties and inner blocks from Reader; an
    // override reads them with the base first (Reader.Parent() is the
    // enclosing component) and may then act on what it read.
    virtual void ReadState(TReader& Reader);

    TPersistent* GetOwner() override { return FOwner; }
    std::string GetNamePath() override;

    // The reader, the writer and the loader switch csLoading, csReading,
    // csWriting and csUpdating with this.
    void SetComponentStateFlag(TComponentStateItem Item, bool On);

protected:
    // Raised checks of a new name; the base checks the identifier and
    // uniqueness within the owner.
    virtual void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);
    // Stores or clears the owner's published field named after this component.
    void SetReference(bool Enable);

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void RemoveNotification(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::string FName;
    std::intptr_t FTag = 0;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    TComponentState FComponentState;
    TComponentStyle FComponentStyle = {csInheritable};
};

// True for a valid component or property identifier: a letter or "_", then
// letters, digits and "_".
bool IsValidIdent(std::string_view Ident);
// Case-insensitive comparison of identifiers, as the class library compares
// names.
bool SameText(std::string_view a, std::string_view b);

} // namespace platform
