// Renaming templates through the window: "Save as..." with its name dialog,
// "Delete", and what both leave in the list and the store.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"
#include "mainwindow/widgets/template_name_dialog.h"
#include "support/widgets/ui_answers.h"

namespace brindle::test {
namespace {

// Each test starts with the main window set up and shown, and finds the template controls by their
// object names. The name dialog is driven through answerNextDialog, whose callback acts on the
// dialog once a click on "Save as..." opens it.
class TemplatesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because w is used right after it; setUp is then called before
        // show.
        MainWindowTest::SetUp();
        w->setUp();
        w->show();
    }
    QComboBox* templateList() const { return control<QComboBox>("templateList"); }
    QPushButton* saveAsButton() const { return control<QPushButton>("saveTemplateButton"); }
    QPushButton* deleteButton() const { return control<QPushButton>("deleteTemplateButton"); }
    // Item texts in list order, so a comparison also checks where a new template lands, for
    // example Photos before Docs.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < templateList()->count(); ++i)
            names << templateList()->itemText(i);
        return names;
    }
    // The default "absent" tells a key never written apart from one written empty; the empty-list
    // delete test needs both, Line reading as an empty string and Counter as absent.
    QString stored(const QString& key)
    {
        return settingsStore().read(QStringLiteral("Templates"), key, QStringLiteral("absent"));
    }
    static QLineEdit* nameField(TemplateNameDialog& d)
    {
        return d.findChild<QLineEdit*>(QStringLiteral("templateNameEdit"));
    }
    // "Save as..." with a name typed over the one shown and confirmed with Enter.
    void saveAs(const QString& name)
    {
        // Registered before the click, so it is ready when the click opens the dialog. selectAll
        // makes the typed name replace the one the dialog shows, which is the chosen template's
        // name.
        answerNextDialog<TemplateNameDialog>([name](TemplateNameDialog& d) {
            nameField(d)->selectAll();
            QTest::keyClicks(nameField(d), name);
            QTest::keyClick(nameField(d), Qt::Key_Return);
        });
        QTest::mouseClick(saveAsButton(), Qt::LeftButton);
    }
};

// With no template number left, "Save as..." reports the error and lists
// nothing: a listed template is always a stored one.
TEST_F(TemplatesTest, ATemplateThatCannotBeStoredIsNotListed)
{
    // With Counter and Line both at 32767, saving must report exactly one error naming Overflow,
    // add nothing to the list and leave Line as it was.
    settingsStore().write(QStringLiteral("Templates"), QStringLiteral("Counter"), QStringLiteral("32767"));
    settingsStore().write(QStringLiteral("Templates"), QStringLiteral("Line"), QStringLiteral("32767"));
    saveAs(QStringLiteral("Photos"));
    EXPECT_FALSE(listed().contains(QStringLiteral("Photos")));
    EXPECT_EQ(stored(QStringLiteral("Line")), QStringLiteral("32767"));
    // ASSERT rather than EXPECT, since errors.first() on an empty list is not valid.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Overflow"))) << errors.first().toStdString();
}

TEST_F(TemplatesTest, TheFirstTemplateIsListedChosenAndStoredWithoutRestoringTheSettings)
{
    // A typed folder that must survive the save: saving the first template chooses it without
    // loading its settings back into the window.
    sourceFolderEdit()->setText(QStringLiteral("/typed/"));
    saveAs(QStringLiteral("Photos"));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Photos")}));
    EXPECT_EQ(templateList()->currentText(), QStringLiteral("Photos"));
    EXPECT_EQ(sourceFolderEdit()->text(), QStringLiteral("/typed/"));  // no restore
    // After one save, Counter holds the last number given, key "1" holds the name under that
    // number, and Line holds the numbers of the listed templates.
    EXPECT_EQ(stored(QStringLiteral("Counter")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("1")), QStringLiteral("Photos"));
    EXPECT_EQ(stored(QStringLiteral("Line")), QStringLiteral("1"));
    // Each setting a template stores is one key of its section Templates\1, so adding a stored
    // setting or removing one changes this count.
    EXPECT_EQ(settingsStore().keys(QStringLiteral("Templates\\1")).size(), 46);
    // Never shown date items have no part chosen; the grouping is the list's.
    EXPECT_EQ(settingsStore().read(QStringLiteral("Templates\\1"), QStringLiteral("Date0")), QStringLiteral("-1"));
    EXPECT_EQ(settingsStore().read(QStringLiteral("Templates\\1"), QStringLiteral("GroupBy")), QStringLiteral("1"));
    // The extension item is selected at start: its letter case is shown.
    EXPECT_EQ(settingsStore().read(QStringLiteral("Templates\\1"), QStringLiteral("CaseExt")), QStringLiteral("0"));
    // A second one: number 2, chosen in its turn.
    saveAs(QStringLiteral("Docs"));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Photos"), QStringLiteral("Docs")}));
    // Line joins the numbers with "|" in list order: 1, then 2.
    EXPECT_EQ(stored(QStringLiteral("Line")), QStringLiteral("1|2"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TemplatesTest, TheNameDialogShowsTheChosenNameAndRefusesEmptyAndDefault)
{
    saveAs(QStringLiteral("Photos"));
    // The first save's prompts are cleared, so indexes 0 and 1 below belong to this dialog.
    prompts.shown.clear();
    // Set only at the end of the callback, so a dialog that never opened, or an ASSERT that
    // returned from the callback early, fails the check after the click.
    bool checked = false;
    answerNextDialog<TemplateNameDialog>([&](TemplateNameDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Save template as"));
        EXPECT_EQ(nameField(d)->text(), QStringLiteral("Photos"));
        EXPECT_EQ(nameField(d)->selectedText(), QStringLiteral("Photos"));
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("okButton"));
        nameField(d)->clear();
        QTest::mouseClick(ok, Qt::LeftButton);
        // A refused name leaves the dialog open for another try.
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(nameField(d), QStringLiteral("DEFAULT"));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompts.shown.size(), 2);
        EXPECT_EQ(prompts.shown[0].text,
                  QStringLiteral("The template name you typed is invalid. Try typing the template name again."));
        EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(prompts.shown[1].text,
                  QStringLiteral("You cannot use the name DEFAULT for a template. Type a different name."));
        EXPECT_EQ(prompts.shown[1].icon, MsgIcon::Exclamation);
        // With a leading blank it is an ordinary name.
        nameField(d)->setText(QStringLiteral(" default"));
        QTest::mouseClick(ok, Qt::LeftButton);
        // The leading blank makes " default" a name other than the refused DEFAULT, so OK closes
        // the dialog.
        EXPECT_FALSE(d.isVisible());
        checked = true;
    });
    QTest::mouseClick(saveAsButton(), Qt::LeftButton);
    EXPECT_TRUE(checked);
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Photos"), QStringLiteral(" default")}));
    // The name is stored as typed, leading blank included, under the next number, 2.
    EXPECT_EQ(stored(QStringLiteral("2")), QStringLiteral(" default"));
    EXPECT_TRUE(deleteButton()->isEnabled());
}

TEST_F(TemplatesTest, ANameTakenInAnyLetterCaseIsReplacedOnlyAfterYes)
{
    saveAs(QStringLiteral("Photos"));
    const QString section = QStringLiteral("Templates\\1");
    // A marker in template 1's section shows whether the section was rewritten, since a rewrite
    // puts the window's value "1" there.
    settingsStore().write(section, QStringLiteral("CounterStart"), QStringLiteral("old"));
    prompts.shown.clear();
    // No: the dialog stays with the name typed; then Cancel stores nothing.
    prompts.answers = {MsgAnswer::No};
    answerNextDialog<TemplateNameDialog>([&](TemplateNameDialog& d) {
        nameField(d)->setText(QStringLiteral("photos"));
        QTest::keyClick(nameField(d), Qt::Key_Return);
        // After No, the dialog stays open and keeps "photos", so the user can change the name or
        // cancel.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(nameField(d)->text(), QStringLiteral("photos"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    QTest::mouseClick(saveAsButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("A template named photos already exists. Do you want to replace the existing template?"));
    EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::YesNoDefaultNo);
    // Cancel after No wrote nothing: the marker is still there.
    EXPECT_EQ(settingsStore().read(section, QStringLiteral("CounterStart")), QStringLiteral("old"));
    // Yes: number 1 is written again; its name and the list stay.
    prompts.answers = {MsgAnswer::Yes};
    // With Yes, the same number 1 is rewritten from the window's settings. The stored name keeps
    // its first spelling "Photos", Counter does not advance and the list gets no second entry.
    saveAs(QStringLiteral("photos"));
    EXPECT_EQ(settingsStore().read(section, QStringLiteral("CounterStart")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("1")), QStringLiteral("Photos"));
    EXPECT_EQ(stored(QStringLiteral("Counter")), QStringLiteral("1"));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Photos")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TemplatesTest, EscapeStoresNothingAndTheTestNameIsAReportedErrorWithTheDialogOpen)
{
    // Escape closes the dialog without saving, so Counter is never written and reads "absent".
    answerNextDialog<TemplateNameDialog>([](TemplateNameDialog& d) {
        QTest::keyClicks(nameField(d), QStringLiteral("Photos"));
        QTest::keyClick(nameField(d), Qt::Key_Escape);
    });
    QTest::mouseClick(saveAsButton(), Qt::LeftButton);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("Counter")), QStringLiteral("absent"));

    // This exact lower-case name is reported as one error from the dialog's OK handler, and the
    // dialog stays open; the same letters in another case are then saved as usual.
    answerNextDialog<TemplateNameDialog>([&](TemplateNameDialog& d) {
        QTest::keyClicks(nameField(d), QStringLiteral("pingdrillpingdrill"));
        QTest::keyClick(nameField(d), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Division by zero"))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("TemplateNameDialog.bnOK_Click")));
        // Another letter case is an ordinary name.
        nameField(d)->setText(QStringLiteral("PingDrillPingDrill"));
        QTest::keyClick(nameField(d), Qt::Key_Return);
    });
    QTest::mouseClick(saveAsButton(), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList({QStringLiteral("PingDrillPingDrill")}));
    // Still one error: saving the other spelling adds none.
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(TemplatesTest, DeleteAsksFirstAndRemovesTheChosenTemplate)
{
    saveAs(QStringLiteral("Photos"));
    saveAs(QStringLiteral("Docs"));
    // The key press needs the focus; Up moves from Docs, which its own save chose, to Photos.
    templateList()->setFocus();
    QTest::keyClick(templateList(), Qt::Key_Up);  // the user chooses "Photos"
    ASSERT_EQ(templateList()->currentText(), QStringLiteral("Photos"));
    prompts.shown.clear();
    prompts.answers = {MsgAnswer::No};
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Do you really want to delete the selected template?"));
    EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(stored(QStringLiteral("Line")), QStringLiteral("1|2"));

    prompts.answers = {MsgAnswer::Yes};
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList({QStringLiteral("Docs")}));
    // After the deletion no template is chosen: the index is -1 and Current is written as 0.
    EXPECT_EQ(templateList()->currentIndex(), -1);
    EXPECT_EQ(stored(QStringLiteral("Line")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("1")), QStringLiteral("absent"));
    EXPECT_TRUE(settingsStore().keys(QStringLiteral("Templates\\1")).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("Current")), QStringLiteral("0"));
    // Counter stays at 2, so a number is not given twice: the next template gets 3, while 1 stays
    // unused.
    EXPECT_EQ(stored(QStringLiteral("Counter")), QStringLiteral("2"));
    // The next template gets 3.
    saveAs(QStringLiteral("Music"));
    EXPECT_EQ(stored(QStringLiteral("Line")), QStringLiteral("2|3"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TemplatesTest, DeleteWithTheListStillEmptyRewritesLineAndCurrentOnly)
{
    // With nothing saved, Delete answered with Yes still writes Line, as an empty value, and
    // Current as 0, but never Counter.
    prompts.answers = {MsgAnswer::Yes};
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Line")), QString());
    EXPECT_EQ(stored(QStringLiteral("Current")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("Counter")), QStringLiteral("absent"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TemplatesTest, AStoredLineElementThatIsNoNumberIsReportedAndTheDialogStaysOpen)
{
    // Line holds an element x1 that is not a number, with a name stored under it; a Yes is queued
    // for any question the save asks.
    settingsStore().write(QStringLiteral("Templates"), QStringLiteral("Line"), QStringLiteral("x1"));
    settingsStore().write(QStringLiteral("Templates"), QStringLiteral("x1"), QStringLiteral("Photos"));
    prompts.answers = {MsgAnswer::Yes};
    answerNextDialog<TemplateNameDialog>([&](TemplateNameDialog& d) {
        QTest::keyClicks(nameField(d), QStringLiteral("Photos"));
        QTest::keyClick(nameField(d), Qt::Key_Return);
        // The Type mismatch is reported once and the dialog stays open. Escape then closes it, and
        // afterwards nothing is listed and Counter is unwritten.
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Type mismatch"))) << errors[0].toStdString();
        QTest::keyClick(nameField(d), Qt::Key_Escape);
    });
    QTest::mouseClick(saveAsButton(), Qt::LeftButton);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("Counter")), QStringLiteral("absent"));
}

}  // namespace
}  // namespace brindle::test
