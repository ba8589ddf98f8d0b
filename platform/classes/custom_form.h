#pragma once
// TCustomForm: the non-visual part of a form, a root component. A form
// class with a registered stored description (RegisterFormResource under its
// class name) reads it when its construction ends, then runs OnCreate; it
// runs OnDestroy before it and its components are freed. The visual form
// builds on this class.

#include <string_view>

#include "platform/classes/component.h"
#include "platform/classes/method.h"

namespace platform {

class TCustomForm : public TComponent {
    PLATFORM_CLASS(TCustomForm, TComponent)
public:
    explicit TCustomForm(TComponent* AOwner) : TComponent(AOwner) {}

    void AfterConstruction() override;
    void BeforeDestruction() override;

    // Stored inside the form: the components it owns that are not stored
    // inside another component, in the order they were created.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

private:
    bool FDestroyRun = false;
};

// Stored descriptions built into the program, by class name (ignoring case).
void RegisterFormResource(std::string_view ClassName, std::string_view Text);
// Null when none is registered; the text lives until the process ends.
const std::string* FindFormResource(std::string_view ClassName);
// Reads the description registered for Instance's class into Instance;
// false when there is none.
bool InitInheritedComponent(TComponent* Instance);

} // namespace platform
