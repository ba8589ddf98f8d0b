// Kelvane: the program start. Units first, then the application object and
// the main form read from its stored description (which starts the audio
// road), the message loop until the main form closes, and the shutdown in
// reverse: the forms with their components, then the units.
//
// An exception while the form is made that leaves no form (its description
// could not be read) is shown like any other; errors of the road's
// components during the start are shown and the program goes on. The exit
// code says whether the run did its work on the files (app/run_outcome.h).
//
// SIGINT, SIGTERM and SIGHUP close the main form the normal way, after any
// modal dialog open above it, so "Output.wav" is finished. Before the
// message loop runs the start looks for a request between its steps: one
// that came while the units started makes no form, one that came while the
// form was made frees it unshown. A step that blocks is cut short by the
// signals' grace period (platform/mainthread/termination_signals.h).

#include <exception>

#include "app/program_start.h"
#include "app/run_outcome.h"
#include "app/unit1.h"
#include "platform/classes/application.h"
#include "platform/files/write_failure.h"
#include "platform/mainthread/application_exception.h"
#include "platform/mainthread/termination_signals.h"
#include "platform/widgets/guarded_application.h"
#include "platform/widgets/modal_dialogs.h"

int main(int argc, char** argv)
{
    platform::CatchTerminationSignals();
    platform::files::FailWritesPastFileSizeLimit();
    platform::GuardedApplication qt(argc, argv);
    platform::CloseOnTerminationSignals([] {
        platform::CloseModalDialogs();
        if (Form1) Form1->Close();
    });
    StartUpProgramUnits();
    {
        platform::TApplication application(nullptr);
        application.Initialize();
        application.MainFormOnTaskBar = true;
        application.SetMessageLoop([] { platform::GuardedApplication::exec(); },
                                   [] { platform::GuardedApplication::quit(); });
        if (!platform::TakeTerminationRequest()) {
            try {
                application.CreateForm(Form1);
            } catch (...) {
                // Through the application's handler (ReportException), which
                // also shows the errors held behind this one.
                platform::HandleApplicationException(std::current_exception());
                NoteRunFailed();
            }
        }
        if (Form1 && !platform::TakeTerminationRequest()) {
            Form1->Show();
            application.Run();
        }
    }
    Form1 = nullptr;
    FinalizeProgramUnits();
    return RunExitCode();
}
