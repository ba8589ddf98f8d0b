/*
 * Provides small components whose published pins can be linked, stored as text and read again in
 * the link tests. A start begins in the player's Loaded, enters a linked equaliser through its
 * input hook and leaves by its output pin towards sinks such as the spectrum analyser, which
 * reacts by making its own pins if it is still loading. The scope and its channel items share one
 * pin list: an item adds its pin after construction and takes it out before destruction, so the
 * list has to outlive the items. RegisterLinkTestClasses has to run before a form is read from
 * text, since the text names the classes.
 */
#pragma once
// Doubles of the application's components for the stored-link tests: the
// names and pins of the main form's player, equaliser, spectrum analyser,
// logger, audio output and scope, on the pin doubles of pin_doubles.h.
//
// The player sends a start down its output pin from its Loaded; the equaliser
// passes what reaches its input on; the spectrum analyser makes its two
// output pins when a start reaches it while it is loading, and at the latest
// in its own Loaded, so they always come while it loads. The scope makes one
// input pin per channel item, named "Channel" and a number like the real one.

#include <string>
#include <vector>

#include "framework/links/pin_list.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "tests/framework/pin_doubles.h"

namespace links_test {

using pins_test::SinkA;
using pins_test::SourceA;
using platform::TComponent;

// Passes every operation except new-link announcements to AProc.
inline pins_test::DispatchHook OnOperation(std::function<void(const platform::Ref<IGKNotifyOperation>&)> AProc)
{
    // The callback is captured by copy, because the returned hook stays on a pin long after the
    // argument of this call is gone.
    return [AProc](const platform::Ref<IGKNotifyOperation>& Op, TGKNotifyState State) {
        // Without this test, merely connecting a pin would look like a start: the equaliser would
        // pass the announcement on and a loading spectrum analyser would make its pins.
        if (!State.Contains(nsNewLink)) AProc(Op);
        return TGKNotifyResult{};
    };
}

class TLinkTestForm : public TComponent {
    PLATFORM_CLASS(TLinkTestForm, TComponent)
public:
    explicit TLinkTestForm(TComponent* AOwner) : TComponent(AOwner) {}
    // Stores its components in their order, as a form does.
    void GetChildren(const platform::TGetChildProc& Proc, TComponent* Root) override
    {
        // Components whose owner is not Root are skipped, so each one passed on belongs directly
        // to the root being stored.
        for (int i = 0; i < ComponentCount(); ++i)
            if (Components(i)->Owner() == Root) Proc(Components(i));
    }
};

class TLinkTestPlayer : public TComponent {
    PLATFORM_CLASS(TLinkTestPlayer, TComponent)
public:
    // The pin gets the player as its owner, and the destructor below frees it explicitly.
    explicit TLinkTestPlayer(TComponent* AOwner) : TComponent(AOwner), FOutputPin(platform::Create<SourceA>(this)) {}
    ~TLinkTestPlayer() override { platform::Free(FOutputPin); }
    void Loaded() override
    {
        // The inherited Loaded runs before the start is sent, the reverse of the spectrum
        // analyser, which makes its pins first and calls the inherited method last.
        TComponent::Loaded();
        FOutputPin->Notify(TGKNotifyOperation::Create()); // the start runs down the chain
    }
    SourceA* FOutputPin;
};

// A component with one input pin (logger, audio output).
class TLinkTestInput : public TComponent {
    PLATFORM_CLASS(TLinkTestInput, TComponent)
public:
    explicit TLinkTestInput(TComponent* AOwner)
        : TComponent(AOwner), FInputPin(platform::Create<SinkA>(this, "input", nullptr))
    {}
    ~TLinkTestInput() override { platform::Free(FInputPin); }
    SinkA* FInputPin;
};

class TLinkTestEqualizer : public TComponent {
    PLATFORM_CLASS(TLinkTestEqualizer, TComponent)
public:
    explicit TLinkTestEqualizer(TComponent* AOwner)
        : TComponent(AOwner),
          FInputPin(platform::Create<SinkA>(this, "input", nullptr)),
          FOutputPin(platform::Create<SourceA>(this))
    {
        // The same operation object is handed on rather than a new one, so what the player sends
        // reaches the sinks of this output pin unchanged.
        FInputPin->Hook = OnOperation([this](const platform::Ref<IGKNotifyOperation>& Op) { FOutputPin->Notify(Op); });
    }
    ~TLinkTestEqualizer() override
    {
        // The input pin goes first: its hook sends through FOutputPin, which therefore still
        // exists for as long as the hook does.
        platform::Free(FInputPin);
        platform::Free(FOutputPin);
    }
    SinkA* FInputPin;
    SourceA* FOutputPin;
};

class TLinkTestSpectrum : public TComponent {
    PLATFORM_CLASS(TLinkTestSpectrum, TComponent)
public:
    explicit TLinkTestSpectrum(TComponent* AOwner)
        : TComponent(AOwner),
          FInputPin(platform::Create<SinkA>(this, "input", nullptr)),
          FOutputPins(platform::Create<TGKPinList>(this, true))
    {
        // The operation itself is ignored; its arrival is the signal. Outside loading the hook
        // does nothing, so a later start cannot change the pins.
        FInputPin->Hook = OnOperation([this](const platform::Ref<IGKNotifyOperation>&) {
            if (ComponentState().Contains(platform::csLoading)) MakeOutputPins();
        });
    }
    ~TLinkTestSpectrum() override
    {
        platform::Free(FInputPin);
        // The pins in the list are not freed one by one here, because the list was created as
        // their owner.
        platform::Free(FOutputPins);
    }
    void Loaded() override
    {
        // Has to come before the inherited call so that the pins are still made as part of
        // loading, even when no start has arrived.
        MakeOutputPins();
        TComponent::Loaded();
    }
    void MakeOutputPins()
    {
        // Tops the list up instead of adding a fixed number, so it can be called repeatedly. If a
        // start has already made 2 pins, the call from Loaded finds the count at 2 and adds none.
        while (FOutputPins->GetCount() < kChannels)
            FOutputPins->Add(platform::Create<SourceA>(this));
    }
    static constexpr int kChannels = 2;
    SinkA* FInputPin;
    TGKPinList* FOutputPins;
};

class TLinkTestScope;

// A channel item publishes an input pin that lives in the scope's list. The item keeps a plain
// pointer to it, and its name and the pin's name in the list are kept equal by AfterConstruction
// and SetName.
class TLinkTestChannel : public platform::TCollectionItem {
    PLATFORM_CLASS(TLinkTestChannel, platform::TCollectionItem)
public:
    explicit TLinkTestChannel(platform::TCollection* ACollection) : TCollectionItem(ACollection) {}
    void AfterConstruction() override;
    void BeforeDestruction() override;
    // Null when the item is in no collection or the collection's owner is not a scope.
    TLinkTestScope* Scope() const;
    void SetName(const std::string& AName);
    std::string FName;
    // Null until AfterConstruction has run. The scope's pin list owns the pin, so the item must
    // not free it itself.
    SinkA* FInputPin = nullptr;
};

class TLinkTestScope : public TComponent {
    PLATFORM_CLASS(TLinkTestScope, TComponent)
public:
    explicit TLinkTestScope(TComponent* AOwner)
        : TComponent(AOwner),
          FChannels(new platform::TOwnedCollection(this, &TLinkTestChannel::StaticClassInfo())),
          FInputPins(platform::Create<TGKPinList>(this, true))
    {
        // A new scope starts with one channel. The call belongs in the body, after both members
        // are set, because the new item adds its pin to FInputPins.
        FChannels->Add();
    }
    ~TLinkTestScope() override
    {
        // The items go before the pin list, since each one removes its pin from that list in
        // BeforeDestruction.
        delete FChannels;
        platform::Free(FInputPins);
    }
    // The cast is unchecked: it relies on the collection having been created for TLinkTestChannel
    // items, and the index has to be a valid one.
    SinkA* ChannelPin(int Index) { return static_cast<TLinkTestChannel*>(FChannels->Items(Index))->FInputPin; }
    platform::TCollection* FChannels;
    TGKPinList* FInputPins;
};

inline TLinkTestScope* TLinkTestChannel::Scope() const
{
    return dynamic_cast<TLinkTestScope*>(Collection() ? Collection()->GetOwner() : nullptr);
}

inline void TLinkTestChannel::AfterConstruction()
{
    // Not tested for null, so an item can only be made in the collection of a scope.
    TLinkTestScope* scope = Scope();
    FInputPin = platform::Create<SinkA>(scope, "channel", nullptr);
    // The count is read before the pin is added, so numbering starts at zero: an empty list gives
    // "Channel0" and a list of one pin gives "Channel1".
    FName = "Channel" + std::to_string(scope->FInputPins->GetCount());
    scope->FInputPins->AddNamed(FInputPin, FName);
    TCollectionItem::AfterConstruction();
}

inline void TLinkTestChannel::BeforeDestruction()
{
    if (TLinkTestScope* scope = Scope(); scope && FInputPin) scope->FInputPins->Remove(FInputPin); // frees it
    TCollectionItem::BeforeDestruction();
}

inline void TLinkTestChannel::SetName(const std::string& AName)
{
    FName = AName;
    // The pin's position is looked up at the time of the call, as removing other channels can
    // shift it.
    if (TLinkTestScope* scope = Scope())
        scope->FInputPins->SetPinNameByIndex(scope->FInputPins->IndexOf(FInputPin), AName);
}

// A component with a pin joined only by state.
class TLinkTestSwitch : public TComponent {
    PLATFORM_CLASS(TLinkTestSwitch, TComponent)
public:
    explicit TLinkTestSwitch(TComponent* AOwner)
        : TComponent(AOwner), FValuePin(platform::Create<pins_test::StatePinA>(this, "switch", nullptr))
    {}
    ~TLinkTestSwitch() override { platform::Free(FValuePin); }
    pins_test::StatePinA* FValuePin;
};

inline void RegisterLinkTestClasses()
{
    // The converter between the two stream types is registered along with the classes, so that
    // pins of different types can be joined in the tests. Fixtures call this before every test, so
    // registering again has to be harmless.
    pins_test::RegisterConverterAB();
    platform::RegisterClasses<TLinkTestForm, TLinkTestPlayer, TLinkTestInput, TLinkTestEqualizer, TLinkTestSpectrum,
                              TLinkTestScope, TLinkTestChannel, TLinkTestSwitch>();
}

} // namespace links_test

inline const platform::TClassInfo& links_test::TLinkTestForm::StaticClassInfo()
{
    // The static makes the description on the first call and hands out the same object afterwards.
    // The other StaticClassInfo functions below work the same way.
    static const platform::TClassInfo& info = platform::TClassBuilder<TLinkTestForm>("TLinkTestForm").Build();
    return info;
}

inline const platform::TClassInfo& links_test::TLinkTestPlayer::StaticClassInfo()
{
    // The property name is part of the stored format: it is the last part of names such as
    // Form1.KRWavePlayer1.OutputPin and the prefix of OutputPin.SinkPins.
    static const platform::TClassInfo& info = platform::TClassBuilder<TLinkTestPlayer>("TLinkTestPlayer")
                                                  .Property("OutputPin", &TLinkTestPlayer::FOutputPin)
                                                  .Build();
    return info;
}

inline const platform::TClassInfo& links_test::TLinkTestInput::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TLinkTestInput>("TLinkTestInput")
                                                  .Property("InputPin", &TLinkTestInput::FInputPin)
                                                  .Build();
    return info;
}

inline const platform::TClassInfo& links_test::TLinkTestEqualizer::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TLinkTestEqualizer>("TLinkTestEqualizer")
                                                  .Property("InputPin", &TLinkTestEqualizer::FInputPin)
                                                  .Property("OutputPin", &TLinkTestEqualizer::FOutputPin)
                                                  .Build();
    return info;
}

inline const platform::TClassInfo& links_test::TLinkTestSpectrum::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TLinkTestSpectrum>("TLinkTestSpectrum")
                                                  .Property("InputPin", &TLinkTestSpectrum::FInputPin)
                                                  .Property("OutputPins", &TLinkTestSpectrum::FOutputPins)
                                                  .Build();
    return info;
}

inline const platform::TClassInfo& links_test::TLinkTestChannel::StaticClassInfo()
{
    // Name is published with a setter, so reading a stored name also renames the pin in the
    // scope's list; writing the field alone would leave the pin under its generated name.
    static const platform::TClassInfo& info =
        platform::TClassBuilder<TLinkTestChannel>("TLinkTestChannel")
            .Property("Name", &TLinkTestChannel::FName, &TLinkTestChannel::SetName)
            .Property("InputPin", &TLinkTestChannel::FInputPin)
            .Build();
    return info;
}

inline const platform::TClassInfo& links_test::TLinkTestScope::StaticClassInfo()
{
    // In the stored forms the channels stand before InputPins, so the items have made their pins
    // by the time the list's elements are read.
    static const platform::TClassInfo& info = platform::TClassBuilder<TLinkTestScope>("TLinkTestScope")
                                                  .Property("Channels", &TLinkTestScope::FChannels)
                                                  .Property("InputPins", &TLinkTestScope::FInputPins)
                                                  .Build();
    return info;
}

inline const platform::TClassInfo& links_test::TLinkTestSwitch::StaticClassInfo()
{
    static const platform::TClassInfo& info = platform::TClassBuilder<TLinkTestSwitch>("TLinkTestSwitch")
                                                  .Property("ValuePin", &TLinkTestSwitch::FValuePin)
                                                  .Build();
    return info;
}
