#pragma once

#include "toolkit/form.h"

#include <string>

namespace toolkit {
class Image;
} // namespace toolkit

// The device's front panel: a borderless form holding the picture, which
// the main window places in its scroll box. The picture itself is fixed
// and takes no input; the main window draws the disks' state over it
// (front_panel_overlay) while it reads them.
class TPanelARX730002Form : public toolkit::Form {
public:
    explicit TPanelARX730002Form(QWidget* owner);

    toolkit::Image* Image7300_02 = nullptr;

    // Why the picture could not be read, in the words the user is shown;
    // empty when it is shown. Without it the form stays empty at its size.
    const std::string& PictureError() const { return m_pictureError; }

    // Bound to nothing: the form has no timer and nothing to release.
    void FormDestroy(toolkit::Control*) { }
    void Timer1Timer(toolkit::Control*) { }

private:
    std::string m_pictureError;
};
