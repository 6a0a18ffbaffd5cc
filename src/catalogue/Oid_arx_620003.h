#pragma once

#include <string>

// The device address as the launch contract gave it ("/I"). Start-up sets
// it; the main window and the panels' add and edit windows use it in their
// captions.
extern std::string DeviceAddressText;
