#include "support/own_config_home.h"

#include <QApplication>
#include <QSettings>
#include <QString>
#include <gtest/gtest.h>

// Widgets need an application object; CTest sets QT_QPA_PLATFORM=offscreen
// so no display is required.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings kept through QSettings, ours and Qt's own (a file dialog's
    // last folder), follow each test's configuration folder; Qt reads
    // $XDG_CONFIG_HOME only once.
    auto* configHome = new testsupport::OwnConfigHome([](const std::filesystem::path& folder) {
        for (const QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
            QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(folder.string()));
    });
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(configHome);
    return RUN_ALL_TESTS();
}
