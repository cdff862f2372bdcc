// The manual's "Templates" on the real window and its settings file. The
// statements of "Settings and files" are checked where their parts are:
// the switches, the first start and a damaged value
// (general_settings_test.cpp), Help without a viewer
// (main_window_life_test.cpp), a settings folder that cannot be written and
// the single copy (program/startup_test.cpp), the error window
// (app/widgets/error_window_test.cpp); those of "Keyboard" in
// main_window_keyboard_test.cpp.
#include <QFileInfo>

#include "app/settings_store.h"
#include "manual_fixture.h"
#include "mainwindow/widgets/template_name_dialog.h"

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
};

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

}  // namespace
}  // namespace brindle::test
