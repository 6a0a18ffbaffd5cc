#pragma once

#include "toolkit/combo_box.h"
#include "toolkit/edit.h"

// The editor of a row as the kind of control it is, or null when it is another.

inline toolkit::Edit* AsEdit(toolkit::Control* control)
{
    return control && control->Kind() == toolkit::ControlKind::Edit ? static_cast<toolkit::Edit*>(control)
                                                                    : nullptr;
}

inline toolkit::ComboBox* AsCombo(toolkit::Control* control)
{
    return control && control->Kind() == toolkit::ControlKind::ComboBox
        ? static_cast<toolkit::ComboBox*>(control)
        : nullptr;
}
