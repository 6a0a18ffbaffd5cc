#include "dialogs/panel_waiting_dialog.h"
#include "shell/Mainunit.h"
#include "snmplib/controls/QvStatusControls.h"
#include "toolkit/application.h"

int main(int argc, char** argv)
{
    toolkit::Application application(argc, argv);
    application.SetTitle("ARX-7300-02Module");
    QvUseToolkitMessageBoxes();
    UseWaitingFormInPanels();
    return application.Run([&] { return std::make_unique<TMainForm>(application.Arguments()); });
}
