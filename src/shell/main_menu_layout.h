#pragma once

// The main window's menu bar as laid out: name, caption and visibility at
// creation of every item. Items of a sub-menu follow their parent and name it.
// A table command takes its caption from the device table catalogue.
struct TMainMenuEntry {
    const char* Name;
    const char* Caption; // null for a table command
    const char* Parent; // null for an item of the bar itself
    bool Visible;
    bool IsTableCommand;
};

extern const TMainMenuEntry MainMenuLayout[];
extern const int MainMenuLayoutCount;
