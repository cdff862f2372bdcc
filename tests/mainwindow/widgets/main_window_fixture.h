#pragma once
// A main window on a fresh settings store, with errors caught for inspection,
// and its controls found as a user sees them: through the window's parts or by
// objectName.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/error.h"
#include "app/globals.h"
#include "app/settings_store.h"
#include "mainwindow/widgets/command_buttons.h"
#include "mainwindow/widgets/folder_pages.h"
#include "mainwindow/widgets/main_window.h"
#include "mainwindow/widgets/status_panes.h"
#include "renaming/widgets/report_window.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

namespace brindle::test {

// A caption as the screen shows it: the "&" that marks an access key is not
// drawn, and "&&" shows one "&".
inline QString shownCaption(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The control of `window` with this objectName; a missing one fails the test.
template <class T = QWidget>
T* controlNamed(const QWidget& window, const char* name)
{
    T* c = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << "no control named " << name;
    return c;
}

// A main window placement as a user's earlier run stored it, in twips as
// text: a fresh settings file named after the case holds it.
struct StoredMainPlacement {
    const char* what;
    const char* left;  // "": no place stored
    const char* top;
    const char* width;
    const char* height;
};
inline void storeMainPlacement(const StoredMainPlacement& c, const TempDir& dir)
{
    resetSettingsStore(dir.file(QStringLiteral("%1.ini").arg(QString::fromLatin1(c.what))));
    const QString section = QStringLiteral("Windows\\Main");
    if (*c.left) {
        settingsStore().write(section, QStringLiteral("MainLeft"), QString::fromLatin1(c.left));
        settingsStore().write(section, QStringLiteral("MainTop"), QString::fromLatin1(c.top));
    }
    settingsStore().write(section, QStringLiteral("MainWidth"), QString::fromLatin1(c.width));
    settingsStore().write(section, QStringLiteral("MainHeight"), QString::fromLatin1(c.height));
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        setErrorSink([this](const QString& t) { errors << t; });
        gCancel = false;
        gRulesChanged = false;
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

    template <class T = QWidget>
    T* control(const char* name) const
    {
        return controlNamed<T>(*w, name);
    }

    // The command buttons.
    QPushButton* loadButton() const { return w->commandButtons()->loadFileListButton(); }
    QPushButton* previewButton() const { return w->commandButtons()->previewButton(); }
    QPushButton* renameButton() const { return w->commandButtons()->renameButton(); }
    QPushButton* undoButton() const { return w->commandButtons()->undoButton(); }
    QPushButton* cancelButton() const { return w->commandButtons()->cancelButton(); }
    // The window's own controls.
    QPushButton* aboutButton() const { return control<QPushButton>("aboutButton"); }
    QPushButton* helpButton() const { return control<QPushButton>("helpButton"); }
    QCheckBox* skinBox() const { return control<QCheckBox>("enableSkinBox"); }
    QPushButton* wideListButton() const { return control<QPushButton>("wideListButton"); }
    // The folder pages' fields.
    QLineEdit* sourceFolderEdit() const { return control<QLineEdit>("sourceFolderEdit"); }
    QCheckBox* includeSubfoldersBox() const { return control<QCheckBox>("includeSubfoldersBox"); }
    QLineEdit* includeMaskEdit() const { return control<QLineEdit>("includeMaskEdit"); }
    QComboBox* destinationList() const { return control<QComboBox>("destinationList"); }
    QLineEdit* outputFolderEdit() const { return control<QLineEdit>("outputFolderEdit"); }
    // The status panes.
    QLabel* operationLabel() const { return w->statusPanes()->operationLabel(); }
    QProgressBar* progressBar() const { return w->statusPanes()->progressBar(); }
    QLabel* fileCountLabel() const { return w->statusPanes()->fileCountLabel(); }

    TempDir dir;
    FakePrompts prompts;
    QStringList errors;
    std::unique_ptr<MainWindow> w;
};

// The window over a temp folder of files, for runs whose report windows
// would otherwise wait for a human: they are filled and never shown.
class MainWindowRunTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        savedShower_ = ReportWindow::modalShower();
        ReportWindow::modalShower() = [](ReportWindow&) {};
    }
    void TearDown() override
    {
        ReportWindow::modalShower() = savedShower_;
        MainWindowTest::TearDown();
    }

    TempDir files;

private:
    std::function<void(ReportWindow&)> savedShower_;
};

}  // namespace brindle::test
