// Kelvane: the program start. Units first, then the application object and
// the main form read from its stored description (which starts the audio
// road), the message loop until the main form closes, and the shutdown in
// reverse: the forms with their components, then the units.

#include <QApplication>

#include "app/program_start.h"
#include "app/unit1.h"
#include "platform/classes/application.h"

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    StartUpProgramUnits();
    {
        platform::TApplication application(nullptr);
        application.Initialize();
        application.MainFormOnTaskBar = true;
        application.SetMessageLoop([] { QApplication::exec(); }, [] { QApplication::quit(); });
        application.CreateForm(Form1);
        CloseOnTerminationSignals([] {
            if (Form1) Form1->Close();
        });
        Form1->Show();
        application.Run();
    }
    Form1 = nullptr;
    FinalizeProgramUnits();
    return 0;
}
