// Kelvane: the program start. Units first, then the application object and
// the main form read from its stored description (which starts the audio
// road), the message loop until the main form closes, and the shutdown in
// reverse: the forms with their components, then the units.
//
// An exception while the form is made that leaves no form (its description
// could not be read) is shown like any other and ends the program with exit
// code 1; errors of the road's components during the start are shown and the
// program goes on.

#include <exception>

#include "app/program_start.h"
#include "app/unit1.h"
#include "platform/classes/application.h"
#include "platform/mainthread/main_thread.h"
#include "platform/mainthread/termination_signals.h"
#include "platform/widgets/guarded_application.h"

int main(int argc, char** argv)
{
    platform::CatchTerminationSignals();
    platform::GuardedApplication qt(argc, argv);
    // Before the form (and "Output.wav") exists, so that a signal during the
    // start is answered by the normal close.
    bool closeAsked = false;
    platform::CloseOnTerminationSignals([&closeAsked] {
        closeAsked = true;
        if (Form1) Form1->Close();
    });
    StartUpProgramUnits();
    int exitCode = 0;
    {
        platform::TApplication application(nullptr);
        application.Initialize();
        application.MainFormOnTaskBar = true;
        application.SetMessageLoop([] { platform::GuardedApplication::exec(); },
                                   [] { platform::GuardedApplication::quit(); });
        try {
            application.CreateForm(Form1);
        } catch (...) {
            ReportException(std::current_exception());
            exitCode = 1;
        }
        if (Form1) {
            Form1->Show();
            // A signal answered while the form was being made (before it had
            // a window) closes it once the loop runs.
            if (closeAsked)
                platform::PostToMainThread([] {
                    if (Form1) Form1->Close();
                });
            application.Run();
        }
    }
    Form1 = nullptr;
    FinalizeProgramUnits();
    return exitCode;
}
