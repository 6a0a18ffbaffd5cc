#include "module_window.h"

#include "panels/Guiconfigform.h"
#include "panels/TSNMPListViewPanel.h"
#include "shell/Mainunit.h"
#include "toolkit/menu.h"

#include <QApplication>

toolkit::MenuItem* FindDeviceMenuItem(TMainForm& mainForm, const std::string& caption)
{
    toolkit::MenuItem* device = mainForm.Menu().Find("Configuration1");
    if (!device)
        return nullptr;
    for (const auto& item : device->Items())
        if (item->Caption() == caption)
            return item.get();
    return nullptr;
}

TSNMPListViewPanel* ShownTablePanel()
{
    auto* form = dynamic_cast<TConfigForm*>(QApplication::activeModalWidget());
    if (!form)
        return nullptr;
    for (QWidget* child : form->findChildren<QWidget*>())
        if (auto* panel = dynamic_cast<TSNMPListViewPanel*>(child))
            return panel;
    return nullptr;
}
