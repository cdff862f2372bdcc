#pragma once
// A main window on a fresh settings store, with errors caught for inspection.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>

#include "app/error.h"
#include "app/globals.h"
#include "app/settings_store.h"
#include "mainwindow/widgets/main_window.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

namespace brindle::test {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        setErrorSink([this](const QString& t) { errors << t; });
        gCancel = false;
        gRulesChanged = false;
        gWideListShift = 0;
        w = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        w.reset();
        // A test must never leave the application's cursor busy.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        setErrorSink(nullptr);
        resetSettingsStore();
        gCancel = false;
    }

    TempDir dir;
    FakePrompts prompts;
    QStringList errors;
    std::unique_ptr<MainWindow> w;
};

}  // namespace brindle::test
