#pragma once

#include "toolkit/form.h"

#include <QPixmap>

namespace toolkit {
class BitBtn;
class Label;
} // namespace toolkit

class QLabel;

// The about box of the module, opened from the main window's Help menu.
class TAboutForm : public toolkit::Form {
public:
    explicit TAboutForm(QWidget* owner);

    toolkit::Label* AboutLabel = nullptr;
    toolkit::Label* VersionLabel = nullptr;
    toolkit::Label* NoticeLabel = nullptr;
    QLabel* imgARX318 = nullptr;
    toolkit::BitBtn* BT_Ok = nullptr;

    void FormActivate(toolkit::Control* sender);
    void FormClose(toolkit::Control* sender, toolkit::CloseAction& action);
    void BT_OkClick(toolkit::Control* sender);
    // Shift+Alt+F3 on the OK button shows the full release line; returns
    // whether the key was taken.
    bool BT_OkKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The module's icon: a drawn storage appliance, 48 x 48 pixels.
    static QPixmap ModuleIcon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitLines();
};

// The about box on screen while the About command shows it, else null.
extern TAboutForm* AboutForm;
