/*
 * Links controls to a list kept by another component, and loads and stores that link. The link has
 * two ends, the list's FList and the control's FOwnerList; AddItem and SetComponentList call each
 * other to set both, and the tests in SetComponentList end the exchange. A control that joins is
 * parented to a shared hidden form, while GetParentComponent answers with the list's owner. On
 * reading, the list is found among the published properties of the surrounding component, by
 * fitting class or by stored name. Changes to a list go out through PropertyChanged, which
 * TRQComponentElements hands to a callback.
 */
#include "scope/base/component_items.h"

#include <algorithm>

#include "framework/locks/lock.h"
#include "framework/registry/pin_observer.h"
#include "platform/classes/errors.h"
#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"

using namespace platform;

// --- TNZComponentItems ------------------------------------------------------

const TClassInfo& TNZComponentItems::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZComponentItems>("TNZComponentItems").Build();
    return info;
}

TNZComponentItems::TNZComponentItems(TComponent* AOwner, const Ref<IRQLock>& ALock)
    : TRQPersistent(AOwner, ALock), FOwner(AOwner)
{}

// Inside this destructor virtual calls stop at this class, so the PropertyChanged calls made while
// clearing do not reach the override in TRQComponentElements, whose callbacks are already
// destroyed.
TNZComponentItems::~TNZComponentItems() { Clear(true); }

INZComponentItem* TNZComponentItems::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
    return FList[static_cast<std::size_t>(Index)];
}

int TNZComponentItems::IndexOf(const INZComponentItem* AItem) const
{
    const auto it = std::find(FList.begin(), FList.end(), AItem);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void TNZComponentItems::AddItem(INZComponentItem* AItem)
{
    // The item must be in FList before SetComponentList runs: a TNZCustomControlItem looks itself
    // up there and would call AddItem again if it were missing.
    FList.push_back(AItem);
    AItem->SetComponentList(this);
    AItem->SetOwnerComponent(FOwner);
    PropertyChanged();
}

// Changes the list's end only and never calls the item, which lets a control use it while leaving
// or being destroyed. PropertyChanged runs even when nothing was removed.
int TNZComponentItems::RemoveItem(INZComponentItem* AItem)
{
    const int index = IndexOf(AItem);
    if (index >= 0) FList.erase(FList.begin() + index);
    PropertyChanged();
    return index;
}

void TNZComponentItems::DetachItem(INZComponentItem* AItem)
{
    // The item still points to this list, so its SetComponentList calls RemoveItem a second time;
    // that call finds nothing and returns -1.
    if (RemoveItem(AItem) >= 0) AItem->SetComponentList(nullptr);
    PropertyChanged();
}

void TNZComponentItems::Exchange(int A, int B)
{
    // Both positions are checked by at(), which throws std::out_of_range before anything is
    // swapped; a negative index turns into a huge unsigned one and is rejected too.
    std::swap(FList.at(static_cast<std::size_t>(A)), FList.at(static_cast<std::size_t>(B)));
    PropertyChanged();
}

void TNZComponentItems::Clear(bool ADelete)
{
    while (!FList.empty()) {
        INZComponentItem* item = FList.back();
        TComponent* control = item->GetComponent();
        // The order matters: the owner gives the control up first, then both links to the list are
        // cut, and the control is freed last, when its BeforeDestruction no longer finds a list to
        // leave.
        if (ADelete && FOwner && control->Owner() == FOwner) FOwner->RemoveComponent(control);
        item->SetComponentList(nullptr);
        item->SetOwnerComponent(nullptr);
        // An item that did not take itself out is dropped here, so the loop ends.
        if (!FList.empty() && FList.back() == item) FList.pop_back();
        if (ADelete) Free(control);
    }
}

void TNZComponentItems::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    for (INZComponentItem* item : FList)
        if (item->GetComponent()->Owner() == Root) Proc(item->GetComponent());
}

void TNZComponentItems::SetChildOrder(TComponent* Child, int Order)
{
    if (auto* item = dynamic_cast<INZComponentItem*>(Child)) item->SetIndex(Order);
}

void TNZComponentItems::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation != opRemove) return;
    // A control already past its own BeforeDestruction reports no list and is skipped here.
    if (auto* item = dynamic_cast<INZComponentItem*>(AComponent); item && item->GetComponentList() == this)
        DetachItem(item);
}

// --- TRQComponentElements ---------------------------------------------------

const TClassInfo& TRQComponentElements::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQComponentElements>("TRQComponentElements").Build();
    return info;
}

TRQComponentElements::TRQComponentElements(TComponent* AOwner, const Ref<IRQLock>& ALock,
                                           TRQPropUpdateFunc AOnInvalidate,
                                           TRQElementsSelectionChangeFunc AOnSelectionChange)
    : TNZComponentItems(AOwner, ALock),
      FOnInvalidate(std::move(AOnInvalidate)),
      FOnSelectionChange(std::move(AOnSelectionChange))
{}

IRQComponentElement* TRQComponentElements::GetElement(int Index) const
{
    // A bad index raises the list index error in GetItem; a valid item without the element
    // interface gives a null cast and raises EConvertError.
    auto* element = dynamic_cast<IRQComponentElement*>(GetItem(Index));
    if (!element) throw EConvertError("Interface not supported");
    return element;
}

void TRQComponentElements::SelectionChange(IRQComponentElement* ASelected)
{
    if (FOnSelectionChange) FOnSelectionChange(ASelected);
}

void TRQComponentElements::PropertyChanged()
{
    if (FOnInvalidate) FOnInvalidate();
}

// --- the parking form and the list lookup ----------------------------------

TWinControl* ParkingForm()
{
    // Built on the first call and kept until the program ends. It has no owner, so no component
    // frees it.
    static const std::unique_ptr<TWinControl> form = [] {
        auto f = std::make_unique<TWinControl>(nullptr);
        f->SetVisible(false);
        return f;
    }();
    return form.get();
}

// AFound and the result answer different questions: a fitting property whose value is null sets
// AFound to true and still returns null. The search ends at the first property that fits, even
// then.
TNZComponentItems* FindComponentList(TComponent* AParent, const TNZCustomControlItem* AItem, bool* AFound)
{
    if (AFound) *AFound = false;
    if (!AParent || SameText(AParent->ClassType()->ClassName(), "TZVGlassPanel")) return nullptr;
    const TClass listClass = AItem->GetComponentListClass();
    for (const TPropInfo* prop : AParent->ClassType()->PropertiesByName()) {
        if (prop->Kind() != tkClass || !prop->GetObj) continue;
        const TClass declared = prop->PropType->ClassType();
        if (!declared || !declared->InheritsFrom(listClass)) continue;
        if (AFound) *AFound = true;
        return dynamic_cast<TNZComponentItems*>(prop->GetObj(*AParent));
    }
    return nullptr;
}

// --- TNZCustomControlItem ---------------------------------------------------

const TClassInfo& TNZCustomControlItem::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZCustomControlItem>("TNZCustomControlItem").Build();
    return info;
}

TNZCustomControlItem::TNZCustomControlItem(TComponent* AOwner) : TRQCustomControl(AOwner) {}

void TNZCustomControlItem::BeforeDestruction()
{
    // The stop lock covers just the removal and is released at the end of this block, before the
    // inherited teardown. A list without a lock is changed under an empty reference.
    if (FOwnerList) {
        const Ref<IGKLockSection> stop = FOwnerList->Lock() ? FOwnerList->Lock()->StopLock() : Ref<IGKLockSection>();
        FOwnerList->RemoveItem(this);
    }
    FOwnerList = nullptr;
    inherited::BeforeDestruction();
}

TClass TNZCustomControlItem::GetComponentListClass() const { return &TNZComponentItems::StaticClassInfo(); }

// Moves the control from its present list to AList, or out of any list when AList is null. Leaving
// changes neither the parent nor FOwnerComponent, so the control stays parked until SetParent is
// called.
void TNZCustomControlItem::SetComponentList(TNZComponentItems* AList)
{
    if (AList == FOwnerList) return;
    if (FOwnerList) {
        TNZComponentItems* old = FOwnerList;
        // Cleared before the removal, so whoever reacts to the old list's PropertyChanged sees a
        // control without a list.
        FOwnerList = nullptr;
        old->RemoveItem(this);
    }
    FOwnerList = AList;
    if (AList) {
        // Called from AddItem, the control is already in the list and is not added twice. Called
        // directly, AddItem comes back here and returns at the first test, because FOwnerList is
        // already set.
        if (AList->IndexOf(this) < 0) AList->AddItem(this);
        FOwnerComponent = AList->Owner();
        TControl::SetParent(ParkingForm());
    }
    NotifyOwnedComponentListChanged(this);
}

int TNZCustomControlItem::GetIndex() const { return FOwnerList ? FOwnerList->IndexOf(this) : -1; }

void TNZCustomControlItem::SetIndex(int Value)
{
    // An empty list has to leave here, since std::clamp needs an upper bound that is not below 0.
    if (!FOwnerList || FOwnerList->Count() == 0) return;
    Value = std::clamp(Value, 0, FOwnerList->Count() - 1);
    const int current = GetIndex();
    if (Value == current) return;
    // The two items trade places and the others stay put: in A, B, C, D, moving D to 0 gives D, B,
    // C, A. A value of 9 there is clamped to 3.
    FOwnerList->Exchange(current, Value);
    NotifyOwnedComponentIndexChanged(this, Value);
}

void TNZCustomControlItem::SetParent(TWinControl* AParent)
{
    TControl::SetParent(FOwnerList ? ParkingForm() : AParent);
}

TComponent* TNZCustomControlItem::GetParentComponent() const
{
    if (FOwnerList) return FOwnerList->Owner();
    return inherited::GetParentComponent();
}

bool TNZCustomControlItem::HasParent() const { return FOwnerList != nullptr || inherited::HasParent(); }

void TNZCustomControlItem::SetParentComponent(TComponent* AValue)
{
    if (auto* parent = dynamic_cast<TWinControl*>(AValue)) SetParent(parent);
    // While loading, the list is looked up in ReadState instead.
    if (ComponentState().Contains(csLoading)) return;
    bool found = false;
    TNZComponentItems* list = FindComponentList(AValue, this, &found);
    JoinFoundList(found, list);
}

// A property found with no list in it still parks the control, which then belongs to no list;
// UseStoredMousePos tests the parent and so covers this case as well.
void TNZCustomControlItem::JoinFoundList(bool AFound, TNZComponentItems* AList)
{
    if (!AFound) return;
    TControl::SetParent(ParkingForm());
    if (AList) SetComponentList(AList);
}

void TNZCustomControlItem::ReadState(TReader& Reader)
{
    inherited::ReadState(Reader);
    bool found = false;
    TNZComponentItems* list = FindComponentList(Reader.Parent(), this, &found);
    JoinFoundList(found, list);
}

namespace {

// The owner's published class-typed property whose value is AList.
const TPropInfo* ListProperty(TComponent* AOwner, const TNZComponentItems* AList)
{
    if (!AOwner || !AList) return nullptr;
    for (const TPropInfo* prop : AOwner->ClassType()->PropertiesByName())
        if (prop->Kind() == tkClass && prop->GetObj && prop->GetObj(*AOwner) == AList) return prop;
    return nullptr;
}

} // namespace

void TNZCustomControlItem::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // Looked up on each call. The writer may use it without a null test because the last argument
    // declares the property as having data only when it was found.
    const TPropInfo* stored = ListProperty(FOwnerComponent, FOwnerList);
    Filer.DefineProperty(
        "_OwnerCollection",
        [this](TReader& Reader) {
            // The identifier is read before any early return, so the reader has moved past the
            // value even when the name is not used.
            const std::string name = Reader.ReadIdent();
            TComponent* parent = Reader.Parent();
            if (!parent || parent == this) return;
            const TPropInfo* prop = parent->ClassType()->FindProperty(name);
            if (!prop || prop->Kind() != tkClass || !prop->GetObj) return;
            JoinFoundList(true, dynamic_cast<TNZComponentItems*>(prop->GetObj(*parent)));
        },
        [stored](TWriter& Writer) { Writer.WriteIdent(stored->Name); }, stored != nullptr);
}

bool TNZCustomControlItem::UseStoredMousePos() { return Parent() == ParkingForm(); }

// --- the registry of collecting classes -------------------------------------

TNZCollectionComponentClass::TNZCollectionComponentClass(TClass ACollectorClass)
    : FClassName(ACollectorClass ? ACollectorClass->ClassName() : ""), FComponentCollectorClass(ACollectorClass)
{}

// FClasses, FClassNames and FNames are parallel: one entry goes into each per call, and the
// returned index is valid for all three. A null class is stored with an empty class name.
int TNZCollectionComponentClass::Add(TClass AClass, const std::string& AName)
{
    FClasses.push_back(AClass);
    FClassNames.push_back(AClass ? AClass->ClassName() : "");
    FNames.push_back(AName);
    return static_cast<int>(FClasses.size()) - 1;
}

TNZCollectionComponentClass* TNZCollectionComponentClasses::Add(TClass ACollectorClass)
{
    // Held by pointer, so the address returned stays valid when FList grows.
    FList.push_back(std::make_unique<TNZCollectionComponentClass>(ACollectorClass));
    return FList.back().get();
}

TNZCollectionComponentClasses& CollectionComponentClasses()
{
    static TNZCollectionComponentClasses registry;
    return registry;
}
