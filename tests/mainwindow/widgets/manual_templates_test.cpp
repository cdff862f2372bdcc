// The manual's "Templates" on the real window and its settings file. The
// statements of "Settings and files" are checked where their parts are:
// the switches, the first start and a damaged value
// (general_settings_test.cpp), Help without a viewer
// (main_window_life_test.cpp), a settings file that cannot be written at the
// start and the single copy (program/startup_test.cpp), the error window
// (app/widgets/error_window_test.cpp); those of "Keyboard" in
// main_window_keyboard_test.cpp.
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "app/settings_store.h"
#include "manual_fixture.h"
#include "mainwindow/widgets/template_name_dialog.h"
#include "support/immutable_flag.h"

namespace brindle::test {
namespace {

class ManualTemplates : public ManualTest {
protected:
    QComboBox* templateList() const { return control<QComboBox>("templateList"); }
    void saveTemplateAs(const QString& name)
    {
        answerNextDialog<TemplateNameDialog>([name](TemplateNameDialog& d) {
            auto* field = d.findChild<QLineEdit*>(QStringLiteral("templateNameEdit"));
            QTest::keyClicks(field, name);
            QTest::keyClick(field, Qt::Key_Return);
        });
        click(button("saveTemplateButton"));
    }
    // Closes the window as the user does and starts a new one on the same store.
    void restart()
    {
        w->close();
        w = std::make_unique<MainWindow>();
        w->setUp();
        w->show();
    }
    QString stored(const QString& section, const char* key) const
    {
        return settingsStore().read(section, QString::fromLatin1(key), QStringLiteral("absent"));
    }
    // A value as the next start reads it from the bytes of `file`, through a
    // copy under a name of its own (a store on the same path would share the
    // session's values in memory).
    QString onDisk(const QString& file, const QString& section, const char* key)
    {
        QFile stored(file);
        EXPECT_TRUE(stored.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString copy = dir.write(QStringLiteral("copy%1.ini").arg(++copies), stored.readAll());
        return SettingsStore(copy).read(section, QString::fromLatin1(key), QStringLiteral("absent"));
    }
    // A settings file with these lines that takes no writes, even from root
    // (immutable), in use from now on; nullptr (and the test skipped) where
    // the file system has no such flag.
    std::unique_ptr<ImmutableFlag> lockedSettings(const QString& name, const QByteArray& content)
    {
        const QString file = dir.write(name, content);
        resetSettingsStore(file);
        auto flag = std::make_unique<ImmutableFlag>(file);
        if (!flag->set())
            return nullptr;
        return flag;
    }

    int copies = 0;
};

using ManualSettingsAndFiles = ManualTemplates;

TEST_F(ManualTemplates, SaveAsStoresTheRuleFieldsAndChoosingOneRestoresTheGeneralSettingsNotThePattern)
{
    expectManualSays("Templates", R"(**"Save as..."** asks for a name and writes the option fields of the pieces)");
    expectManualSays("Templates", "The pattern strip itself is not stored, and nothing reads a template's values "
                                  "back: Brindle does not restore a pattern or options from a template.");
    expectManualSays("Templates", R"(a source folder or mask you typed since is replaced by the stored one while
                     **"Save source folder options"** is on. The pattern strip does not change.)");
    expectManualSays("Templates", "The list starts empty at every start and shows the templates saved since; the "
                                  "templates themselves stay in the settings file.");
    typeInto(sourceFolderEdit(), QStringLiteral("/stored/"));
    restart();

    selectPatternTab(QStringLiteral("<Extension>"));
    pick(shown<QComboBox>("caseList"), QStringLiteral("lowercase"));
    saveTemplateAs(QStringLiteral("Photos"));
    saveTemplateAs(QStringLiteral("Other"));
    EXPECT_EQ(templateList()->count(), 2);
    EXPECT_EQ(stored(QStringLiteral("Templates"), "1"), QStringLiteral("Photos"));
    EXPECT_EQ(stored(QStringLiteral("Templates\\1"), "CaseExt"), QStringLiteral("2"));  // lowercase
    EXPECT_EQ(stored(QStringLiteral("Templates\\1"), "GroupBy"), QStringLiteral("1"));

    // Edits after the save; then the template is chosen.
    typeInto(sourceFolderEdit(), QStringLiteral("/typed/"));
    pick(shown<QComboBox>("caseList"), QStringLiteral("UPPERCASE"));
    insertPiece("insertRightButton", QStringLiteral("- (dash)"));
    const QStringList strip = tabCaptions();
    pick(templateList(), QStringLiteral("Photos"));
    EXPECT_EQ(sourceFolderEdit()->text(), QStringLiteral("/stored/"));
    EXPECT_EQ(tabCaptions(), strip);
    selectPatternTab(QStringLiteral("<Extension>"));
    EXPECT_EQ(shown<QComboBox>("caseList")->currentText(), QStringLiteral("UPPERCASE"));

    // A new start lists none; the store keeps both.
    restart();
    EXPECT_EQ(templateList()->count(), 0);
    EXPECT_EQ(stored(QStringLiteral("Templates"), "Line"), QStringLiteral("1|2"));
    EXPECT_EQ(stored(QStringLiteral("Templates\\1"), "CaseExt"), QStringLiteral("2"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ManualTemplates, ASettingsFileThatCannotBeWrittenIsSaidBySaveAsAndDelete)
{
    expectManualSays("Templates", R"(When the settings file cannot be written, **"Save as..."** and **"Delete"**
                     say so in a message that names the file)");
    // A file stands where the settings folder should be.
    const QString blocker = dir.write(QStringLiteral("blocker"));
    const QString file = blocker + QStringLiteral("/s.ini");
    resetSettingsStore(file);

    saveTemplateAs(QStringLiteral("Photos"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, msgSettingsNotSaved(file));
    EXPECT_EQ(templateList()->count(), 1);

    prompts.answers = {MsgAnswer::Yes};  // "Do you really want to delete ...?"
    click(button("deleteTemplateButton"));
    ASSERT_EQ(prompts.shown.size(), 3);
    EXPECT_EQ(prompts.shown[2].text, msgSettingsNotSaved(file));
    EXPECT_EQ(templateList()->count(), 0);
    // The machine's state, not a fault: no error window, no report.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The file takes no writes (immutable), first with a section header that a
// hand edit left without its "]", which Qt reports before anything else and
// for good, then with lines that all read. Once it takes writes again, the
// next save and deletion write everything the session changed, silently.
TEST_F(ManualTemplates, OnceTheSettingsFileTakesWritesAgainSaveAsAndDeleteWriteEverythingSilently)
{
    expectManualSays("Templates", R"(When the settings file cannot be written, **"Save as..."** and **"Delete"**
                     say so in a message that names the file; the list shows the change until Brindle closes,
                     and the file keeps what it had. Once the file can be written again, the next save, deletion
                     or close writes those changes too, and nothing is said.)");
    const char* const contents[] = {"[Settings\nSkin=1\n", "[Settings]\nSkin=1\n"};
    int n = 0;
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        const QString name = QStringLiteral("locked%1.ini").arg(++n);
        const QString file = dir.file(name);
        const auto locked = lockedSettings(name, content);
        if (!locked)
            GTEST_SKIP() << "the temp folder's file system keeps no immutable flag";
        prompts.shown.clear();

        saveTemplateAs(QStringLiteral("Photos"));
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, msgSettingsNotSaved(file));
        saveTemplateAs(QStringLiteral("Trips"));
        ASSERT_EQ(prompts.shown.size(), 2);
        EXPECT_EQ(prompts.shown[1].text, msgSettingsNotSaved(file));
        prompts.answers = {MsgAnswer::Yes};  // "Do you really want to delete ...?" for "Trips"
        click(button("deleteTemplateButton"));
        ASSERT_EQ(prompts.shown.size(), 4);
        EXPECT_EQ(prompts.shown[3].text, msgSettingsNotSaved(file));
        EXPECT_EQ(dir.read(name), QByteArray(content));

        locked->clear();
        pick(templateList(), QStringLiteral("Photos"));
        prompts.answers = {MsgAnswer::Yes};
        click(button("deleteTemplateButton"));
        EXPECT_EQ(prompts.shown.size(), 5);  // the question only
        EXPECT_EQ(onDisk(file, QStringLiteral("Templates"), "Line"), QString());
        EXPECT_EQ(onDisk(file, QStringLiteral("Templates"), "Counter"), QStringLiteral("2"));
        EXPECT_EQ(onDisk(file, QStringLiteral("Templates"), "1"), QStringLiteral("absent"));
        saveTemplateAs(QStringLiteral("Music"));
        EXPECT_EQ(prompts.shown.size(), 5);
        EXPECT_EQ(onDisk(file, QStringLiteral("Templates"), "3"), QStringLiteral("Music"));
        EXPECT_EQ(onDisk(file, QStringLiteral("Templates\\3"), "GroupBy"), QStringLiteral("1"));
        EXPECT_EQ(onDisk(file, QStringLiteral("Templates"), "Line"), QStringLiteral("3"));
        prompts.answers = {MsgAnswer::Yes};
        click(button("deleteTemplateButton"));
        EXPECT_EQ(prompts.shown.size(), 6);
        EXPECT_EQ(onDisk(file, QStringLiteral("Templates"), "3"), QStringLiteral("absent"));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

// Closing the real window on a settings file that takes no writes, with and
// without a line Brindle cannot read, says that the settings were not saved;
// a second window whose file takes writes again by its close saves them all,
// silently.
TEST_F(ManualSettingsAndFiles, TheCloseSaysTheSettingsWereNotSavedWheneverTheyDidNotReachTheFile)
{
    expectManualSays("Settings and files", R"(When it closes, it says that the settings were not saved, naming
                     the settings file, whenever they did not reach the file; if the file can be written again by
                     then, the close saves everything and says nothing. A line of the file that Brindle cannot
                     read (say a section header left without its `]` after a hand edit) changes none of this.)");
    const char* const contents[] = {"[Settings\nSkin=1\n", "[Settings]\nSkin=1\n"};
    int n = 0;
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        const QString name = QStringLiteral("locked%1.ini").arg(++n);
        const QString file = dir.file(name);
        w->close();  // on the file before
        const auto locked = lockedSettings(name, content);
        if (!locked)
            GTEST_SKIP() << "the temp folder's file system keeps no immutable flag";
        w = std::make_unique<MainWindow>();
        w->setUp();
        w->show();
        prompts.shown.clear();
        typeInto(sourceFolderEdit(), QStringLiteral("/photos/typed"));
        w->close();
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, msgSettingsNotSaved(file));
        EXPECT_EQ(dir.read(name), QByteArray(content));

        w = std::make_unique<MainWindow>();
        w->setUp();
        w->show();
        EXPECT_EQ(sourceFolderEdit()->text(), QStringLiteral("/photos/typed"));  // kept for the session
        typeInto(includeMaskEdit(), QStringLiteral("*.jpg"));
        locked->clear();
        w->close();
        EXPECT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(onDisk(file, QStringLiteral("Settings\\Folders"), "SourceFolderPath"),
                  QStringLiteral("/photos/typed"));
        EXPECT_EQ(onDisk(file, QStringLiteral("Settings\\Folders"), "IncludeMask"), QStringLiteral("*.jpg"));
        EXPECT_EQ(onDisk(file, QStringLiteral("Settings"), "Skin"), QStringLiteral("1"));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace brindle::test
