/*
 * Keeps the process-wide Application pointer and tracks one of the application's forms as the main
 * form. A form gets that place once it is fully built and loses it when its removal is notified.
 * The message loop comes in as two callbacks, so SetMessageLoop has to be called before Run.
 */
#include "platform/classes/application.h"

#include "platform/classes/custom_form.h"
#include "platform/classes/typinfo.h"

namespace platform {

TApplication* Application = nullptr;

const TClassInfo& TApplication::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TApplication>("TApplication").Build();
    return info;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    if (!Application) Application = this;
}

TApplication::~TApplication()
{
    // The forms go first, while the global still names this object.
    DestroyComponents();
    if (Application == this) Application = nullptr;
}

void TApplication::FormCreated(TComponent* Form)
{
    if (!FMainForm)
        if (auto* f = dynamic_cast<TCustomForm*>(Form)) FMainForm = f;
}

void TApplication::Run()
{
    // FTerminated is never reset, so after Terminate each later Run returns at once.
    if (!FMainForm || !FRunLoop || FTerminated) return;
    FRunLoop();
}

void TApplication::Terminate()
{
    // Set before the handler runs, so a loop that checks Terminated already sees true.
    FTerminated = true;
    if (FQuitLoop) FQuitLoop();
}

void TApplication::SetMessageLoop(std::function<void()> Run, std::function<void()> Quit)
{
    FRunLoop = std::move(Run);
    FQuitLoop = std::move(Quit);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

TComponent* FindGlobalComponent(std::string_view Name)
{
    return Application ? Application->FindComponent(Name) : nullptr;
}

} // namespace platform
