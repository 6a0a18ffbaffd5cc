// The main window's menu reached by keyboard alone: F10, Alt with a letter
// and the letters of an open menu, with the captions shown and read as
// they are.

#include "shell/Mainunit.h"
#include "support/startup_fixture.h"
#include "toolkit/menu.h"
#include "toolkit/message_service.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::StartupTest;

// The letter Alt (or the open menu) takes for the item; empty without one.
QString MnemonicOf(const toolkit::MenuItem& item)
{
    return QKeySequence::mnemonic(item.Action()->text()).toString();
}

class MenuKeyboardTest : public StartupTest {
protected:
    void SetUp() override
    {
        form = std::make_unique<TMainForm>(
            std::vector<std::string> { "/I1.2.3.4" }, platform::RegistryStore(m_registryFile));
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        form.reset();
    }

    // The visible sub-menu the bar shows now, or null.
    QMenu* OpenMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    toolkit::ScopedRecordingMessages m_messages;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MenuKeyboardTest, EveryEntryHasALetterOfItsOwnOnItsLevelAndTheCaptionsStayAsGiven)
{
    std::vector<const std::vector<std::unique_ptr<toolkit::MenuItem>>*> levels = { &form->Menu().Items() };
    for (const auto& item : form->Menu().Items())
        if (!item->Items().empty())
            levels.push_back(&item->Items());
    ASSERT_EQ(levels.size(), 3u);

    for (const auto* level : levels) {
        std::set<QString> letters;
        for (const auto& item : *level) {
            if (item->IsSeparator())
                continue;
            const QString letter = MnemonicOf(*item);
            EXPECT_FALSE(letter.isEmpty()) << item->Caption();
            EXPECT_TRUE(letters.insert(letter).second)
                << item->Caption() << " shares " << letter.toStdString();
            // The caption shown and read is the one given, without the mark.
            QString shown = item->Action()->text();
            if (const qsizetype mark = shown.indexOf(u'&'); mark >= 0)
                shown.remove(mark, 1);
            EXPECT_EQ(shown.toStdString(), item->Caption());
            EXPECT_EQ(item->Action()->iconText().toStdString(), item->Caption());
        }
    }

    // A screen reader reads the entries of the bar and of a menu unmarked.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->menuBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->childCount(), 1);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name).toStdString(), "Device Information");
    auto* deviceMenu = form->Menu().Find("Configuration1")->Action()->menu();
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(deviceMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->childCount(), 4);
    EXPECT_EQ(menu->child(3)->text(QAccessible::Name).toStdString(), "Disk Information Table");
}

TEST_F(MenuKeyboardTest, F10OpensTheFirstMenuAndAltWithALetterOpensItsMenu)
{
    QTest::keyClick(form.get(), Qt::Key_F10);
    QAction* device = form->Menu().Find("Configuration1")->Action();
    EXPECT_EQ(form->menuBar()->activeAction(), device);
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(OpenMenu(), device->menu());
    EXPECT_TRUE(device->menu()->isVisible());
    QTest::keyClick(OpenMenu(), Qt::Key_Escape);
    QTest::keyClick(form->menuBar(), Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), nullptr);

    const toolkit::MenuItem* help = form->Menu().Find("Help1");
    const QString letter = MnemonicOf(*help);
    ASSERT_EQ(letter.size(), 5); // "Alt+" and the letter
    QTest::keyClick(form.get(), letter.back().toLatin1(), Qt::AltModifier);
    EXPECT_EQ(OpenMenu(), help->Action()->menu());
}

TEST_F(MenuKeyboardTest, ATableCommandTriggersByItsLetterInTheOpenMenu)
{
    // The command's own handler would open the table window against an
    // agent; here it is enough that the command triggers.
    QAction* disks = form->Menu().Find("DiskInformation1")->Action();
    QObject::disconnect(disks, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(disks, &QAction::triggered);

    const QString deviceLetter = MnemonicOf(*form->Menu().Find("Configuration1"));
    QTest::keyClick(form.get(), deviceLetter.back().toLatin1(), Qt::AltModifier);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const QString diskLetter = MnemonicOf(*form->Menu().Find("DiskInformation1"));
    QTest::keyClick(menu, diskLetter.back().toLower().toLatin1());
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(OpenMenu(), nullptr);
}

} // namespace
