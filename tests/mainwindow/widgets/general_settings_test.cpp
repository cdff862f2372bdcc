// The general settings over real starts of the main window on a temp settings
// file: the first start, the three "Save ... options" switches across starts,
// a template chosen after edits, and stored values the restore refuses.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "main_window_fixture.h"
#include "mainwindow/widgets/skin.h"
#include "mainwindow/widgets/template_name_dialog.h"

namespace brindle::test {
namespace {

class GeneralSettingsTest : public MainWindowTest {
public:
    // The table rows below reach the window through these.
    using MainWindowTest::destinationList;
    using MainWindowTest::includeMaskEdit;
    using MainWindowTest::includeSubfoldersBox;
    using MainWindowTest::loadButton;
    using MainWindowTest::outputFolderEdit;
    using MainWindowTest::sourceFolderEdit;
    using MainWindowTest::w;

    // Closes the window as the user does and starts a new one on the same store.
    void restart()
    {
        w->close();
        w = std::make_unique<MainWindow>();
        w->setUp();
        w->show();
    }
    void start()
    {
        w->setUp();
        w->show();
    }
    QString stored(const char* section, const char* key)
    {
        return settingsStore().read(QString::fromLatin1(section), QString::fromLatin1(key),
                                    QStringLiteral("absent"));
    }
    void store(const char* section, const char* key, const char* value)
    {
        settingsStore().write(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromUtf8(value));
    }
    QCheckBox* box(const char* name) const { return control<QCheckBox>(name); }
    QComboBox* groupByList() const { return control<QComboBox>("groupByList"); }
    QLineEdit* excludeMaskEdit() const { return control<QLineEdit>("excludeMaskEdit"); }
    void click(QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); }

    // Loads, previews and renames a one-file folder through the buttons.
    void renameOneFileThroughTheButtons()
    {
        TempDir files;
        files.write(QStringLiteral("a.TXT"));
        sourceFolderEdit()->setText(files.path());
        QTest::mouseClick(loadButton(), Qt::LeftButton);
        ASSERT_EQ(w->fileGrid()->recordCount(), 1);
        QTest::mouseClick(previewButton(), Qt::LeftButton);
        ASSERT_TRUE(renameButton()->isEnabled());
        QTest::mouseClick(renameButton(), Qt::LeftButton);
        EXPECT_TRUE(undoButton()->isEnabled());
        EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.TXT")}));
    }
};

TEST_F(GeneralSettingsTest, AFirstStartChecksTheSkinTheSwitchesAndBothSubfolderBoxesAndGroupsByPath)
{
    start();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    for (const char* name : {"saveSourceFolderOptionsBox", "saveOutputFolderOptionsBox", "saveFileListOptionsBox",
                             "includeSubfoldersBox", "createSubfoldersBox", "enableSkinBox"})
        EXPECT_TRUE(box(name)->isChecked()) << name;
    for (const char* name : {"pathColumnBox", "sizeColumnBox", "typeColumnBox", "dateColumnBox"})
        EXPECT_FALSE(box(name)->isChecked()) << name;
    EXPECT_TRUE(skinApplied());
    EXPECT_TRUE(sourceFolderEdit()->text().isEmpty());
    EXPECT_TRUE(includeMaskEdit()->text().isEmpty());
    EXPECT_TRUE(excludeMaskEdit()->text().isEmpty());
    EXPECT_TRUE(outputFolderEdit()->text().isEmpty());
    EXPECT_EQ(destinationList()->currentText(), QStringLiteral("Use source folder"));
    EXPECT_EQ(groupByList()->currentText(), QStringLiteral("Path"));
    // Mode 0: no folder yet.
    EXPECT_FALSE(previewButton()->isEnabled());
    // Nothing was written by the start.
    EXPECT_TRUE(settingsStore().keys(QStringLiteral("Settings\\Save")).isEmpty());
    // A first load takes the subfolders and lists them grouped by folder.
    TempDir files;
    files.write(QStringLiteral("top.txt"));
    files.write(QStringLiteral("sub/inner.txt"));
    sourceFolderEdit()->setText(files.path());
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    EXPECT_EQ(w->fileGrid()->recordCount(), 2);
    EXPECT_EQ(w->fileGrid()->rowCount(), 2);  // two folder groups
}

// One group of options behind its switch: what the user changes, what the
// store then holds, and what a start shows when the switch is off.
struct SwitchCase {
    const char* section;  // of the group's values
    const char* switchBox;
    const char* switchKey;
    std::function<void(GeneralSettingsTest&)> change;           // typed in the first run
    std::vector<std::pair<const char*, const char*>> stored;   // "Settings\..." key -> text after the first close
    std::function<void(GeneralSettingsTest&)> expectRestored;  // after a start with the switch on
    std::function<void(GeneralSettingsTest&)> expectOff;       // after a start with the switch stored off
};

TEST_F(GeneralSettingsTest, EachSwitchDecidesWhetherItsGroupIsStoredAndRestored)
{
    const SwitchCase cases[] = {
        {"Settings\\Folders", "saveSourceFolderOptionsBox", "SaveSourceFolderOptions",
         [](GeneralSettingsTest& t) {
             t.sourceFolderEdit()->setText(QStringLiteral("/photos/2015/"));
             t.click(t.includeSubfoldersBox());
             t.includeMaskEdit()->setText(QStringLiteral("*.jpg"));
             t.excludeMaskEdit()->setText(QStringLiteral("x*"));
         },
         {{"SourceFolderPath", "/photos/2015/"}, {"SourceFolderSubfolders", "0"}, {"IncludeMask", "*.jpg"},
          {"ExcludeMask", "x*"}},
         [](GeneralSettingsTest& t) {
             EXPECT_EQ(t.sourceFolderEdit()->text(), QStringLiteral("/photos/2015/"));
             EXPECT_FALSE(t.includeSubfoldersBox()->isChecked());
             EXPECT_EQ(t.includeMaskEdit()->text(), QStringLiteral("*.jpg"));
             EXPECT_EQ(t.excludeMaskEdit()->text(), QStringLiteral("x*"));
             EXPECT_TRUE(t.loadButton()->isEnabled());  // a stored folder starts in mode 1
         },
         [](GeneralSettingsTest& t) {
             EXPECT_TRUE(t.sourceFolderEdit()->text().isEmpty());
             EXPECT_TRUE(t.includeSubfoldersBox()->isChecked());
             EXPECT_TRUE(t.includeMaskEdit()->text().isEmpty());
         }},
        {"Settings\\Folders", "saveOutputFolderOptionsBox", "SaveOutputFolderOptions",
         [](GeneralSettingsTest& t) {
             t.destinationList()->setCurrentIndex(1);  // "Copy to"
             t.outputFolderEdit()->setText(QStringLiteral("/backup/"));
             t.click(t.box("createSubfoldersBox"));
         },
         {{"OutputFolderMode", "1"}, {"OutputFolderPath", "/backup/"}, {"OutputFolderSubfolders", "0"}},
         [](GeneralSettingsTest& t) {
             EXPECT_EQ(t.destinationList()->currentText(), QStringLiteral("Copy to"));
             EXPECT_EQ(t.outputFolderEdit()->text(), QStringLiteral("/backup/"));
             EXPECT_FALSE(t.box("createSubfoldersBox")->isChecked());
             EXPECT_FALSE(t.outputFolderEdit()->isHidden());  // its handler ran
         },
         [](GeneralSettingsTest& t) {
             EXPECT_EQ(t.destinationList()->currentText(), QStringLiteral("Use source folder"));
             EXPECT_TRUE(t.box("createSubfoldersBox")->isChecked());
             EXPECT_TRUE(t.outputFolderEdit()->text().isEmpty());
             EXPECT_TRUE(t.outputFolderEdit()->isHidden());
         }},
        {"Settings\\FileList", "saveFileListOptionsBox", "SaveFileListOptions",
         [](GeneralSettingsTest& t) {
             t.click(t.box("sizeColumnBox"));
             t.click(t.box("dateColumnBox"));
             t.groupByList()->setCurrentIndex(2);  // "Type"
         },
         {{"ColumnSize", "1"}, {"ColumnPath", "0"}, {"ColumnType", "0"}, {"ColumnDate", "1"}, {"GroupBy", "2"}},
         [](GeneralSettingsTest& t) {
             EXPECT_FALSE(t.box("pathColumnBox")->isChecked());
             EXPECT_TRUE(t.box("sizeColumnBox")->isChecked());
             EXPECT_TRUE(t.box("dateColumnBox")->isChecked());
             EXPECT_EQ(t.groupByList()->currentText(), QStringLiteral("Type"));
             EXPECT_FALSE(t.w->fileListPanel()->gridView()->isColumnHidden(ItemSize));  // its handler ran
         },
         [](GeneralSettingsTest& t) {
             for (const char* name : {"pathColumnBox", "sizeColumnBox", "typeColumnBox", "dateColumnBox"})
                 EXPECT_FALSE(t.box(name)->isChecked()) << name;
             EXPECT_EQ(t.groupByList()->currentText(), QStringLiteral("Path"));
             EXPECT_TRUE(t.w->fileListPanel()->gridView()->isColumnHidden(ItemSize));
         }},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.switchBox);
        resetSettingsStore(dir.file(QStringLiteral("%1.ini").arg(QString::fromLatin1(c.switchBox))));
        w = std::make_unique<MainWindow>();
        start();
        // First run: the group changed with its switch on, then closed.
        c.change(*this);
        restart();
        for (const auto& [key, text] : c.stored)
            EXPECT_EQ(stored(c.section, key), QString::fromLatin1(text)) << key;
        c.expectRestored(*this);
        // Second run: the switch off; the group's stored values stay as they were.
        click(box(c.switchBox));
        restart();
        EXPECT_EQ(stored("Settings\\Save", c.switchKey), QStringLiteral("0"));
        for (const auto& [key, text] : c.stored)
            EXPECT_EQ(stored(c.section, key), QString::fromLatin1(text)) << key;
        EXPECT_FALSE(box(c.switchBox)->isChecked());
        c.expectOff(*this);
        // Third run: the switch on again stores the values then current.
        click(box(c.switchBox));
        restart();
        EXPECT_EQ(stored("Settings\\Save", c.switchKey), QStringLiteral("1"));
        EXPECT_NE(stored(c.section, c.stored[0].first), QString::fromLatin1(c.stored[0].second));
        c.expectOff(*this);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(GeneralSettingsTest, ATemplateChosenAfterEditsRestoresTheStoredGroupsOnly)
{
    struct Case {
        const char* what;
        const char* sourceSwitch;  // stored "SaveSourceFolderOptions"
        const char* folderAfterChoice;
        bool previewAfterChoice;  // a new source folder text means mode 1: no preview
    };
    const Case cases[] = {
        {"switch on", "1", "/stored/", false},
        {"switch off", "0", "/typed/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetSettingsStore(dir.file(QStringLiteral("%1.ini").arg(QString::fromLatin1(c.what))));
        store("Settings\\Save", "SaveSourceFolderOptions", c.sourceSwitch);
        store("Settings\\Folders", "SourceFolderPath", "/stored/");
        store("Settings\\Folders", "OutputFolderMode", "2");
        w = std::make_unique<MainWindow>();
        w->askTemplateName = [](TemplateNameDialog& d) {
            d.show();
            QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("templateNameEdit")),
                             d.findChild<QLineEdit*>(QStringLiteral("templateNameEdit"))->text().isEmpty()
                                 ? QStringLiteral("First")
                                 : QStringLiteral("Second"));
            QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("templateNameEdit")), Qt::Key_Return);
        };
        start();
        // Edits of this run.
        sourceFolderEdit()->setText(QStringLiteral("/typed/"));
        click(includeSubfoldersBox());
        destinationList()->setCurrentIndex(0);
        // Two templates saved; the second is chosen. Choosing the first is a
        // pick of the user's.
        auto* save = control<QPushButton>("saveTemplateButton");
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
        auto* templates = control<QComboBox>("templateList");
        ASSERT_EQ(templates->count(), 2);
        ASSERT_EQ(templates->currentIndex(), 1);
        // Saving restored nothing.
        EXPECT_EQ(sourceFolderEdit()->text(), QStringLiteral("/typed/"));
        w->setMode(UiMode::PreviewReady);
        templates->setFocus();
        QTest::keyClick(templates, Qt::Key_Up);
        ASSERT_EQ(templates->currentText(), QStringLiteral("First"));
        EXPECT_EQ(sourceFolderEdit()->text(), QString::fromLatin1(c.folderAfterChoice));
        EXPECT_TRUE(includeSubfoldersBox()->isChecked());  // restored, or checked with the switch off
        EXPECT_EQ(destinationList()->currentText(), QStringLiteral("Move to"));
        EXPECT_TRUE(skinBox()->isChecked());
        EXPECT_EQ(previewButton()->isEnabled(), c.previewAfterChoice);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(GeneralSettingsTest, ADamagedStoredValueIsReportedItsControlTakesTheDefaultAndTheRestIsRestoredAndKept)
{
    struct Case {
        const char* section;
        const char* key;
        const char* damaged;
        const char* description;  // of the reported error
        const char* savedAtClose;  // the control's default, as the close stores it
    };
    const Case cases[] = {
        {"Settings\\Folders", "OutputFolderMode", "7", "Invalid property value", "0"},
        {"Settings\\Save", "SaveSourceFolderOptions", "abc", "Type mismatch", "1"},
        {"Settings\\Folders", "SourceFolderSubfolders", "abc", "Type mismatch", "1"},
        {"Settings\\FileList", "GroupBy", "99999", "Overflow", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A settings file as a user leaves it, then one value edited by hand.
        const QString outputFolder = dir.file(QStringLiteral("backup/%1").arg(QString::fromLatin1(c.key)));
        const std::vector<std::tuple<const char*, const char*, QString>> good = {
            {"Settings\\Save", "SaveOutputFolderOptions", QStringLiteral("1")},
            {"Settings\\Folders", "SourceFolderPath", QStringLiteral("/stored/")},
            {"Settings\\Folders", "SourceFolderSubfolders", QStringLiteral("0")},
            {"Settings\\Folders", "IncludeMask", QStringLiteral("*.txt")},
            {"Settings\\Folders", "OutputFolderMode", QStringLiteral("1")},
            {"Settings\\Folders", "OutputFolderPath", outputFolder},
            {"Settings\\Folders", "OutputFolderSubfolders", QStringLiteral("1")},
            {"Settings\\FileList", "ColumnSize", QStringLiteral("1")},
            {"Settings\\FileList", "GroupBy", QStringLiteral("2")},
        };
        const QString file = dir.file(QStringLiteral("%1.ini").arg(QString::fromLatin1(c.key)));
        resetSettingsStore(file);
        errors.clear();
        for (const auto& [section, key, value] : good)
            settingsStore().write(QString::fromLatin1(section), QString::fromLatin1(key), value);
        store(c.section, c.key, c.damaged);
        settingsStore().sync();
        w = std::make_unique<MainWindow>();
        start();

        // Reported as the error it is, with no system error that did not happen.
        ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(errors[0].startsWith(QString::fromLatin1(c.description))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.IniSettings(pTemplateName='')")));
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Form1.Form_Load")));
        EXPECT_FALSE(errors[0].contains(QStringLiteral("API Error"))) << errors[0].toStdString();

        // Every good value is restored; the damaged one shows its default.
        const auto damagedHere = [&](const char* key) { return std::strcmp(c.key, key) == 0; };
        EXPECT_EQ(sourceFolderEdit()->text(), QStringLiteral("/stored/"));
        EXPECT_EQ(includeSubfoldersBox()->isChecked(), damagedHere("SourceFolderSubfolders"));
        EXPECT_EQ(includeMaskEdit()->text(), QStringLiteral("*.txt"));
        EXPECT_EQ(destinationList()->currentText(),
                  damagedHere("OutputFolderMode") ? QStringLiteral("Use source folder") : QStringLiteral("Copy to"));
        EXPECT_EQ(outputFolderEdit()->text(), outputFolder);
        EXPECT_TRUE(box("createSubfoldersBox")->isChecked());
        EXPECT_TRUE(box("sizeColumnBox")->isChecked());
        EXPECT_EQ(groupByList()->currentText(), damagedHere("GroupBy") ? QStringLiteral("Path") : QStringLiteral("Type"));
        EXPECT_TRUE(skinBox()->isChecked());
        EXPECT_TRUE(skinApplied());

        // The window is usable: load, preview and rename.
        renameOneFileThroughTheButtons();
        EXPECT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();

        // The close keeps what was restored and puts the default in place of the damage.
        sourceFolderEdit()->setText(QStringLiteral("/stored/"));
        w->close();
        const SettingsStore onDisk(file);
        for (const auto& [section, key, value] : good) {
            if (std::strcmp(key, c.key) != 0) {
                EXPECT_EQ(onDisk.read(QString::fromLatin1(section), QString::fromLatin1(key)), value) << key;
            }
        }
        EXPECT_EQ(onDisk.read(QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.savedAtClose));
    }
}

}  // namespace
}  // namespace brindle::test
