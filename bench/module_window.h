#pragma once

#include <string>

class TMainForm;
class TSNMPListViewPanel;

namespace toolkit {
class MenuItem;
} // namespace toolkit

// The parts of the module's windows that the benchmark programs drive.

// The device menu's entry of that caption, or null.
toolkit::MenuItem* FindDeviceMenuItem(TMainForm& mainForm, const std::string& caption);

// The table panel of the modal table window shown now, or null.
TSNMPListViewPanel* ShownTablePanel();
