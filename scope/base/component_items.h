#pragma once
// Controls that are items of another component's list instead of ordinary
// child windows. While a control belongs to a list it is parked on a hidden
// form (so it has a parent but is never shown by itself) and its list's
// owner draws it or forwards input to it.
//
// The list holds the items' interfaces without owning the controls; a
// control leaves its list when it is destroyed, under the list's stop lock.

#include <string>
#include <vector>

#include "framework/components/rq_custom_control.h"
#include "framework/components/rq_persistent.h"
#include "platform/classes/component.h"

class TNZComponentItems;

// What a list knows of its items. The item interfaces are inherited
// virtually, so a control implementing several of them is one item.
class IGKOwnedComponent {
public:
    virtual ~IGKOwnedComponent() = default;
    virtual TNZComponentItems* GetOwnerList() const = 0;
    virtual int GetIndex() const = 0;
};

class INZComponentItem : public IGKOwnedComponent {
public:
    virtual void SetComponentList(TNZComponentItems* AList) = 0;
    virtual TNZComponentItems* GetComponentList() const = 0;
    virtual void SetOwnerComponent(platform::TComponent* AOwner) = 0;
    virtual platform::TComponent* GetOwnerComponent() const = 0;
    virtual platform::TComponent* GetComponent() = 0;
    virtual void SetIndex(int Value) = 0;
    virtual bool GetHasEnable() const = 0;
    virtual bool GetCanDisable() const = 0;
    virtual bool GetItemVisible() const = 0;
    virtual void SetItemVisible(bool AValue) = 0;
};

// An element told when its display's bounds change; no class here has one.
class IRQComponentElement : public virtual INZComponentItem {
public:
    virtual void DisplayBoundsChanged() = 0;
};

class TNZComponentItems : public TRQPersistent {
    PLATFORM_CLASS(TNZComponentItems, TRQPersistent)
public:
    TNZComponentItems(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock);
    ~TNZComponentItems() override;

    platform::TComponent* Owner() const { return FOwner; }
    int Count() const { return static_cast<int>(FList.size()); }
    // Raises the list index error outside 0 .. Count - 1.
    INZComponentItem* GetItem(int Index) const;
    int IndexOf(const INZComponentItem* AItem) const;

    void AddItem(INZComponentItem* AItem);
    // The removed position, -1 when AItem was not in the list.
    int RemoveItem(INZComponentItem* AItem);
    // RemoveItem, and the item's list set to nil when it was present.
    void DetachItem(INZComponentItem* AItem);
    void Exchange(int A, int B);
    // Empties the list from the last item; with ADelete the controls are
    // also freed, otherwise they stay alive and owned as before.
    void Clear(bool ADelete);

    // Items owned by Root, for storing them as the owner's children.
    void GetChildren(const platform::TGetChildProc& Proc, platform::TComponent* Root);
    void SetChildOrder(platform::TComponent* Child, int Order);
    void Notification(platform::TComponent* AComponent, platform::TOperation Operation);

protected:
    platform::TComponent* FOwner;
    std::vector<INZComponentItem*> FList;
};

using TRQElementsSelectionChangeFunc = std::function<void(IRQComponentElement*)>;

class TRQComponentElements : public TNZComponentItems {
    PLATFORM_CLASS(TRQComponentElements, TNZComponentItems)
public:
    TRQComponentElements(platform::TComponent* AOwner, const platform::Ref<IRQLock>& ALock,
                         TRQPropUpdateFunc AOnInvalidate, TRQElementsSelectionChangeFunc AOnSelectionChange);

    // Raises EIntfCastError's message when the item is not an element.
    IRQComponentElement* GetElement(int Index) const;
    void SelectionChange(IRQComponentElement* ASelected);

protected:
    void PropertyChanged() override;

private:
    TRQPropUpdateFunc FOnInvalidate;
    TRQElementsSelectionChangeFunc FOnSelectionChange;
};

class TNZCustomControlItem : public TRQCustomControl, public virtual INZComponentItem {
    PLATFORM_CLASS(TNZCustomControlItem, TRQCustomControl)
public:
    explicit TNZCustomControlItem(platform::TComponent* AOwner);
    void BeforeDestruction() override;

    TNZComponentItems* ComponentList() const { return FOwnerList; }
    int Index() const { return GetIndex(); }
    void SetIndex(int Value) override;

    // The class of list that accepts this control.
    virtual platform::TClass GetComponentListClass() const;
    void SetComponentList(TNZComponentItems* AList) override;
    TNZComponentItems* GetComponentList() const override { return FOwnerList; }
    TNZComponentItems* GetOwnerList() const override { return FOwnerList; }
    int GetIndex() const override;
    void SetOwnerComponent(platform::TComponent* AOwner) override { FOwnerComponent = AOwner; }
    platform::TComponent* GetOwnerComponent() const override { return FOwnerComponent; }
    platform::TComponent* GetComponent() override { return this; }
    bool GetHasEnable() const override { return true; }
    bool GetCanDisable() const override { return true; }
    bool GetItemVisible() const override { return Visible(); }
    void SetItemVisible(bool AValue) override { SetVisible(AValue); }

    // While in a list the parent is always the parking form.
    void SetParent(platform::TWinControl* AParent) override;
    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override;
    void SetParentComponent(platform::TComponent* AValue) override;
    // After its own description, a control read inside a component with a
    // list property of its list class joins that list.
    void ReadState(platform::TReader& Reader) override;
    // "_OwnerCollection": the name of the owner's property that holds the
    // control's list, stored only while the control is in a list.
    void DefineProperties(platform::TFiler& Filer) override;

protected:
    // A parked control cannot read the cursor relative to itself.
    bool UseStoredMousePos() override;

    TNZComponentItems* FOwnerList = nullptr;
    platform::TComponent* FOwnerComponent = nullptr;

private:
    // Parks the control and joins the list when AFound.
    void JoinFoundList(bool AFound, TNZComponentItems* AList);
};

// The hidden form that parks the controls of lists.
platform::TWinControl* ParkingForm();

// The list property of AParent that accepts AItem: the first of its
// published class-typed properties, in name order, whose declared class is
// AItem's list class or a descendant; null when there is none (and for a
// parent of class "TZVGlassPanel", which collects its controls itself).
TNZComponentItems* FindComponentList(platform::TComponent* AParent, const TNZCustomControlItem* AItem,
                                     bool* AFound = nullptr);

// The registry of component classes a collecting class accepts; nothing in
// this system adds to it.
class TNZCollectionComponentClass {
public:
    explicit TNZCollectionComponentClass(platform::TClass ACollectorClass);
    int Add(platform::TClass AClass, const std::string& AName);
    platform::TClass ComponentCollectorClass() const { return FComponentCollectorClass; }
    int Count() const { return static_cast<int>(FClasses.size()); }

private:
    std::string FClassName;
    platform::TClass FComponentCollectorClass;
    std::vector<platform::TClass> FClasses;
    std::vector<std::string> FClassNames;
    std::vector<std::string> FNames;
};

class TNZCollectionComponentClasses {
public:
    TNZCollectionComponentClass* Add(platform::TClass ACollectorClass);
    int Count() const { return static_cast<int>(FList.size()); }

private:
    std::vector<std::unique_ptr<TNZCollectionComponentClass>> FList;
};

TNZCollectionComponentClasses& CollectionComponentClasses();
