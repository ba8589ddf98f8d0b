/*
 * Implements ownership between components and the messages that go with it. An owner lists its
 * components in FComponents and each points back through FOwner; Insert and Remove change both
 * sides together, while InsertComponent and RemoveComponent also notify and set or clear the
 * owner's field named after the component. Notification runs down through the owned components,
 * and FFreeNotifies reaches those under other owners. On destruction the state is marked first,
 * then the listeners are told, then the owned components are freed, and last the component leaves
 * its owner.
 */
#include "platform/classes/component.h"

#include <algorithm>
#include <cctype>

#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"

namespace platform {

const TClassInfo& TComponent::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TComponent>("TComponent")
                                        .Property("Name", &TComponent::Name, &TComponent::SetName)
                                        .Stored(false)
                                        .Property("Tag", &TComponent::Tag, &TComponent::SetTag)
                                        .Default(0)
                                        .Build();
    return info;
}

bool IsValidIdent(std::string_view Ident)
{
    if (Ident.empty()) return false;
    // Plain ASCII ranges, so the result does not depend on the locale: "_a1" passes and "1a" does
    // not.
    const auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!alpha(Ident.front())) return false;
    return std::all_of(Ident.begin() + 1, Ident.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char value other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Repeated here for a component destroyed without BeforeDestruction; a second call returns at
    // once.
    Destroying();
    // Everyone who asked to hear of this component's end hears of it now.
    while (!FFreeNotifies.empty()) {
        // Taken off the list before the calls, so the listener's code may change the list without
        // upsetting the loop.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        other->RemoveNotification(this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    // An owner that is freeing this component has already set FOwner to null in Remove, so this
    // runs only for a component freed on its own.
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::BeforeDestruction() { Destroying(); }

void TComponent::Destroying()
{
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents)
        c->Destroying();
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount()) ListIndexError(Index);
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view AName) const
{
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner == this) return;
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    ValidateRename(AComponent, std::string(), AComponent->FName);
    Insert(AComponent);
    AComponent->SetReference(true);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner != this) return;
    // The notice comes before the unlinking, so the component is still in the list and the base
    // Notification reaches it too.
    Notification(AComponent, opRemove);
    // SetReference finds the field through FOwner, which Remove clears.
    AComponent->SetReference(false);
    Remove(AComponent);
}

void TComponent::DestroyComponents()
{
    // The list is read anew each round, so a component that goes away while another is being freed
    // is not touched again.
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        // Taken out of the list before it is freed, so it does not report
        // its removal to an owner that is going away itself; components that
        // asked for free notification of it still hear of it. The owner's
        // field goes first: an owner that lives on must not keep it.
        instance->SetReference(false);
        Remove(instance);
        Free(instance);
    }
}

void TComponent::Insert(TComponent* AComponent)
{
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent)
{
    const auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it != FComponents.end()) FComponents.erase(it);
    AComponent->FOwner = nullptr;
}

void TComponent::SetName(const std::string& NewName)
{
    // Compared exactly, so a change of case alone still goes through.
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    // The field is looked up by FName: the old name's field is cleared before the change and the
    // new name's field is set after it.
    SetReference(false);
    FName = NewName;
    SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName)
{
    // Button1 may become BUTTON1, since that cannot clash with another component. An empty name
    // passes as well, as FindComponent returns null for it.
    if (AComponent && !SameText(CurName, NewName) && AComponent->FOwner == this) {
        TComponent* other = FindComponent(NewName);
        if (other && other != AComponent) throw EComponentError("A component named " + NewName + " already exists");
    }
}

void TComponent::SetReference(bool Enable)
{
    if (!FOwner || FName.empty()) return;
    if (const TFieldEntry* field = FOwner->ClassType()->FindField(FName))
        // A field of another class keeps its value: the component is then
        // reached by name only.
        field->Set(*FOwner, Enable ? this : nullptr);
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    SetComponentStateFlag(csDesigning, Value);
    if (SetChildren)
        for (TComponent* c : FComponents)
            c->SetDesigning(Value);
}

void TComponent::SetSubComponent(bool IsSubComponent)
{
    if (IsSubComponent)
        FComponentStyle.Include(csSubComponent);
    else
        FComponentStyle.Exclude(csSubComponent);
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this) return;
    // Components with the same owner are not listed here: RemoveComponent reaches them through the
    // owner's Notification.
    if (!FOwner || AComponent->FOwner != FOwner) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
            FFreeNotifies.push_back(AComponent);
            // The link is kept on both sides so that either end can take itself out of the other's
            // list. The call back to this component finds its entry already there, which ends the
            // recursion.
            AComponent->FreeNotification(this);
        }
    }
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent) return;
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent)
{
    const auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // Drops the link in both directions, so neither list keeps a pointer to the other component.
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // By index from the end: a component may free or remove others while it
    // hears of the change.
    for (std::size_t i = FComponents.size(); i-- > 0;) {
        // The list may have shrunk: if it goes from 5 to 3 during i = 4, i = 3 is skipped and i =
        // 2 goes on.
        if (i < FComponents.size()) FComponents[i]->Notification(AComponent, Operation);
    }
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::GetChildren(const TGetChildProc&, TComponent*) {}

std::string TComponent::GetNamePath() { return FName; }

void TComponent::SetComponentStateFlag(TComponentStateItem Item, bool On)
{
    if (On)
        FComponentState.Include(Item);
    else
        FComponentState.Exclude(Item);
}

} // namespace platform
