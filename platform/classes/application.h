#pragma once
// The application object: owner of the program's forms (so they are freed
// with it, last created first), the main form (the first form created), and
// the entry to the main-thread message loop, which the visual layer supplies.

#include <functional>
#include <string>
#include <string_view>

#include "platform/classes/component.h"
#include "platform/classes/object.h"

namespace platform {

class TCustomForm;

class TApplication : public TComponent {
    PLATFORM_CLASS(TApplication, TComponent)
public:
    // The first application object made becomes the global Application.
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize() {}

    // Creates a form owned by the application into Reference. Reference is
    // set before the form reads its description and runs OnCreate (both
    // happen in AfterConstruction), so handlers run then can already use it;
    // on failure it is null again.
    template <class T>
    void CreateForm(T*& Reference)
    {
        T* form = new T(this);
        Reference = form;
        try {
            form->AfterConstruction();
        } catch (...) {
            Reference = nullptr;
            Free(form);
            throw;
        }
        FormCreated(form);
    }

    TCustomForm* MainForm() const { return FMainForm; }
    bool MainFormOnTaskBar = false;
    std::string Title;

    // Runs the message loop given by SetMessageLoop until it returns; nothing
    // without a main form or a loop.
    void Run();
    // Asks the loop to end (through the handler given by SetMessageLoop).
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void SetMessageLoop(std::function<void()> Run, std::function<void()> Quit);

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void FormCreated(TComponent* Form);

    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    std::function<void()> FRunLoop;
    std::function<void()> FQuitLoop;
};

// The program's application object (null before one is made).
extern TApplication* Application;

// A root component by name: the forms and other components the application
// owns. Used to resolve references into another form ("Form2.Button1").
TComponent* FindGlobalComponent(std::string_view Name);

} // namespace platform
