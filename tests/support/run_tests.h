#pragma once
// What every test program's main does around its application object: standard
// locations and settings redirected away from the user's own, the program's
// name, the message table, then every test. Engine tests run it with a
// QCoreApplication, window tests with an offscreen QApplication.

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/messages.h"
#include "app/settings_store.h"

namespace brindle::test {

template <class Application>
int runTests(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    qputenv("BRINDLE_SETTINGS", settingsDir.filePath(QStringLiteral("settings.ini")).toUtf8());

    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Brindle"));
    resetSettingsStore();
    loadEnglishMessages();

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace brindle::test
