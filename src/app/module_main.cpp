#include "dialogs/panel_waiting_dialog.h"
#include "shell/Mainunit.h"
#include "shell/module_usage.h"
#include "snmplib/controls/QvStatusControls.h"
#include "startup/argument_scrub.h"
#include "toolkit/application.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (const auto status = AnswerModuleInformationRequest({ argv + 1, argv + argc }, std::cout))
        return *status;
    toolkit::Application application(argc, argv);
    // The application holds its copy of the launch switches now.
    ScrubPasswordArguments(argc, argv);
    application.SetTitle("ARX-7300-02Module");
    QvUseToolkitMessageBoxes();
    UseWaitingFormInPanels();
    return application.Run([&] { return std::make_unique<TMainForm>(application.Arguments()); });
}
