// Shared main of every test program: an offscreen QApplication, settings and
// standard locations redirected away from the user's own, and no prompt that
// could wait for a human.
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/messages.h"
#include "app/settings_store.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    qputenv("BRINDLE_SETTINGS", settingsDir.filePath(QStringLiteral("settings.ini")).toUtf8());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindle"));
    brindle::resetSettingsStore();
    brindle::lngEng();

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
