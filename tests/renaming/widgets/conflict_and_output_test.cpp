/*
 * Tests two widgets. ConflictOptionsDialog edits a ConflictOptions value; on OK it writes the
 * value back and stores it in the Conflicts section of the settings store. OutputFolderPane's
 * destination list selects the OutputMode and shows or hides the output folder controls. Every
 * control is found by object name with findChild, so changing an objectName breaks these lookups.
 * The folder dialog behind the browse button is answered and recorded by RecordingDesktop.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/settings_store.h"
#include "naming/widgets/conflict_options_dialog.h"
#include "renaming/widgets/output_folder_pane.h"
#include "support/recording_desktop.h"

using namespace brindle;
using brindle::test::RecordingDesktop;

namespace {

// Settings section the dialog writes to; it is cleared before and after each dialog test so stored
// values do not leak between tests.
const QString kSection = QStringLiteral("Conflicts");

class ConflictDialogTest : public ::testing::Test {
protected:
    void SetUp() override { settingsStore().deleteSection(kSection); }
    void TearDown() override { settingsStore().deleteSection(kSection); }
    static QCheckBox* addNumberBox(const ConflictOptionsDialog& d)
    {
        return d.findChild<QCheckBox*>(QStringLiteral("addNumberBox"));
    }
    static QLineEdit* edit(const ConflictOptionsDialog& d, const char* name)
    {
        return d.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QPushButton* button(const ConflictOptionsDialog& d, const char* name)
    {
        return d.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QLabel* label(const ConflictOptionsDialog& d, const char* name)
    {
        return d.findChild<QLabel*>(QString::fromLatin1(name));
    }
    // True when all five template parts are shown and false when all are hidden; the test fails if
    // only some are visible, since the parts must show and hide together.
    static bool templateShown(const ConflictOptionsDialog& d)
    {
        const QWidget* parts[] = {edit(d, "numberLeftEdit"), edit(d, "numberRightEdit"), label(d, "templateLabel"),
                                  label(d, "numberLabel"), label(d, "extensionLabel")};
        int shown = 0;
        for (const QWidget* w : parts)
            shown += w->isHidden() ? 0 : 1;
        EXPECT_TRUE(shown == 0 || shown == 5) << shown;
        return shown == 5;
    }
};

// With addNumber 0 and parentheses, the box starts unchecked and the template hidden, while its
// edits already hold the given texts; each click on the box toggles the template.
TEST_F(ConflictDialogTest, OpensWithTheOptionsAndTheTemplateFollowsTheBox)
{
    ConflictOptions options{0, QStringLiteral("("), QStringLiteral(")")};
    ConflictOptionsDialog d(options);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Conflicts"));
    EXPECT_EQ(addNumberBox(d)->text(),
              QStringLiteral("Add a number to the new file name if the name is already taken by another file."));
    EXPECT_FALSE(addNumberBox(d)->isChecked());
    EXPECT_FALSE(templateShown(d));
    EXPECT_EQ(edit(d, "numberLeftEdit")->text(), QStringLiteral("("));
    EXPECT_EQ(edit(d, "numberRightEdit")->text(), QStringLiteral(")"));
    EXPECT_EQ(label(d, "templateLabel")->text(), QStringLiteral("Numbering template: <New file name>"));
    EXPECT_EQ(label(d, "numberLabel")->text(), QStringLiteral("<Number>"));
    EXPECT_EQ(label(d, "extensionLabel")->text(), QStringLiteral(". <Extension>"));
    QTest::mouseClick(addNumberBox(d), Qt::LeftButton);
    EXPECT_TRUE(addNumberBox(d)->isChecked());
    EXPECT_TRUE(templateShown(d));
    QTest::mouseClick(addNumberBox(d), Qt::LeftButton);
    EXPECT_FALSE(addNumberBox(d)->isChecked());
    EXPECT_FALSE(templateShown(d));

    // Default options have numbering on with _{ left of the number, and the left edit opens with
    // its text selected.
    ConflictOptions defaults;
    ConflictOptionsDialog d2(defaults);
    EXPECT_TRUE(addNumberBox(d2)->isChecked());
    EXPECT_TRUE(templateShown(d2));
    EXPECT_EQ(edit(d2, "numberLeftEdit")->selectedText(), QStringLiteral("_{"));
}

// Unchecking the box hides the template, yet OK still copies the hidden left and right texts into
// the options and the store. The empty right text is stored as an empty value, so a read with the
// default "absent" returns empty.
TEST_F(ConflictDialogTest, OkTakesOverAndStoresEvenHiddenTexts)
{
    ConflictOptions options;
    ConflictOptionsDialog d(options);
    d.show();
    edit(d, "numberLeftEdit")->setText(QStringLiteral("-"));
    edit(d, "numberRightEdit")->setText(QString());
    QTest::mouseClick(addNumberBox(d), Qt::LeftButton);
    EXPECT_FALSE(addNumberBox(d)->isChecked());
    QTest::mouseClick(button(d, "okButton"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(options.addNumber);
    EXPECT_EQ(options.textLeftOfNumber, QStringLiteral("-"));
    EXPECT_EQ(options.textRightOfNumber, QString());
    const SettingsStore& s = settingsStore();
    // AddNumber is stored as the text 0 for false.
    EXPECT_EQ(s.read(kSection, QStringLiteral("AddNumber")), QStringLiteral("0"));
    EXPECT_EQ(s.read(kSection, QStringLiteral("NumberLeft")), QStringLiteral("-"));
    EXPECT_TRUE(s.contains(kSection, QStringLiteral("NumberRight")));
    EXPECT_EQ(s.read(kSection, QStringLiteral("NumberRight"), QStringLiteral("absent")), QString());
}

// Cancel and Escape close the dialog Rejected and change neither the options nor the store; Return
// in an edit accepts like OK.
TEST_F(ConflictDialogTest, CancelEscapeAndEnter)
{
    ConflictOptions options;
    {
        ConflictOptionsDialog d(options);
        d.show();
        edit(d, "numberLeftEdit")->setText(QStringLiteral("x"));
        QTest::mouseClick(button(d, "cancelButton"), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    }
    {
        ConflictOptionsDialog d(options);
        d.show();
        edit(d, "numberLeftEdit")->setText(QStringLiteral("y"));
        QTest::keyClick(edit(d, "numberLeftEdit"), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    // The options still hold the default left text, and nothing was written.
    EXPECT_EQ(options.textLeftOfNumber, QStringLiteral("_{"));
    EXPECT_FALSE(settingsStore().contains(kSection, QStringLiteral("NumberLeft")));

    ConflictOptionsDialog d(options);
    d.show();
    edit(d, "numberRightEdit")->setText(QStringLiteral("]"));
    // Return in the right edit accepts the dialog, so the typed text is taken over and stored.
    QTest::keyClick(edit(d, "numberRightEdit"), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(options.textRightOfNumber, QStringLiteral("]"));
    EXPECT_EQ(settingsStore().read(kSection, QStringLiteral("NumberRight")), QStringLiteral("]"));
}

// Looks a pane control up by object name; a missing one is reported with its name, and the null
// pointer is returned.
template <class T>
T* paneControl(const OutputFolderPane& pane, const char* name)
{
    T* c = pane.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The list has three fixed, non-editable entries; only Copy and Move show the folder edit, the
// browse button and the subfolder box.
TEST(OutputFolderPaneTest, DestinationChoiceShowsOrHidesTheFolderControls)
{
    OutputFolderPane pane;
    auto* destinationList = paneControl<QComboBox>(pane, "destinationList");
    auto* outputFolderEdit = paneControl<QLineEdit>(pane, "outputFolderEdit");
    auto* browseOutputButton = paneControl<QPushButton>(pane, "browseOutputButton");
    auto* createSubfoldersBox = paneControl<QCheckBox>(pane, "createSubfoldersBox");
    ASSERT_EQ(destinationList->count(), 3);
    EXPECT_FALSE(destinationList->isEditable());
    EXPECT_EQ(destinationList->itemText(0), QStringLiteral("Use source folder"));
    EXPECT_EQ(destinationList->itemText(1), QStringLiteral("Copy to"));
    EXPECT_EQ(destinationList->itemText(2), QStringLiteral("Move to"));
    EXPECT_EQ(browseOutputButton->text(), QStringLiteral("..."));
    // The caption "Create subfolders", with Alt+C as its access key.
    EXPECT_EQ(createSubfoldersBox->text(), QStringLiteral("&Create subfolders"));
    // Hidden state of the three folder controls, always in the same order.
    const auto hidden = [&] {
        return std::vector<bool>{outputFolderEdit->isHidden(), browseOutputButton->isHidden(),
                                 createSubfoldersBox->isHidden()};
    };
    // A new pane starts in RenameInPlace with all three hidden.
    EXPECT_EQ(pane.outputMode(), OutputMode::RenameInPlace);
    EXPECT_EQ(hidden(), std::vector<bool>(3, true));
    for (OutputMode mode : {OutputMode::Copy, OutputMode::Move}) {
        pane.setOutputMode(mode);
        EXPECT_EQ(pane.outputMode(), mode);
        EXPECT_EQ(hidden(), std::vector<bool>(3, false)) << outputModeIndex(mode);
    }
    // Choosing entry 0 in the list directly hides them again, as setOutputMode does.
    destinationList->setCurrentIndex(0);
    EXPECT_EQ(hidden(), std::vector<bool>(3, true));
    // The folder field looks like the source folder field while shown.
    QLineEdit source;
    QPalette marked = source.palette();
    marked.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    source.setPalette(marked);
    // Once the source field is known, the shown folder edit takes its palette; a marked Base color
    // makes the copy visible.
    pane.setSourceFolderField(&source);
    pane.setOutputMode(OutputMode::Copy);
    EXPECT_EQ(outputFolderEdit->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
}

// Each entry of the list, reached with the arrow keys as a user does, is the
// mode the run gets; setting a mode selects its entry.
TEST(OutputFolderPaneTest, EachListEntryIsItsOutputMode)
{
    OutputFolderPane pane;
    auto* destinationList = paneControl<QComboBox>(pane, "destinationList");
    struct Entry {
        const char* caption;
        OutputMode mode;
    };
    const Entry entries[] = {
        {"Use source folder", OutputMode::RenameInPlace},
        {"Copy to", OutputMode::Copy},
        {"Move to", OutputMode::Move},
    };
    // Starting at entry 0, each Down key moves to the next entry and the pane's mode must follow.
    // Down is pressed after each check, so the third press happens on the last entry.
    ASSERT_EQ(destinationList->currentIndex(), 0);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(destinationList->currentText(), QString::fromLatin1(e.caption));
        EXPECT_EQ(pane.outputMode(), e.mode);
        QTest::keyClick(destinationList, Qt::Key_Down);
    }
    EXPECT_EQ(pane.outputMode(), OutputMode::Move);  // the last entry stays chosen
    // The other direction: setOutputMode selects the entry with that caption.
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.caption);
        pane.setOutputMode(e.mode);
        EXPECT_EQ(destinationList->currentText(), QString::fromLatin1(e.caption));
        EXPECT_EQ(pane.outputMode(), e.mode);
    }
}

// Browse opens the folder dialog at the current output folder and appends a separator to the
// answer, except for the root /. An empty answer, the cancelled dialog, keeps the folder.
TEST(OutputFolderPaneTest, BrowseStartsAtTheOutputFolderAndAddsTheSeparator)
{
    RecordingDesktop desktop;
    QLineEdit source;
    // The source field holds another folder, so a dialog started at the source would show in the
    // recorded calls.
    source.setText(QStringLiteral("/src/"));
    OutputFolderPane pane;
    pane.setSourceFolderField(&source);
    pane.setOutputMode(OutputMode::Copy);
    pane.setOutputFolder(QStringLiteral("/old out/"));
    pane.show();
    auto* browseOutputButton = paneControl<QPushButton>(pane, "browseOutputButton");

    // A non-ASCII answer with a space is kept as given, plus the trailing separator.
    desktop.browseAnswer = QString::fromUtf8("/media/Ausgabe ü");
    QTest::mouseClick(browseOutputButton, Qt::LeftButton);
    EXPECT_EQ(pane.outputFolder(), QString::fromUtf8("/media/Ausgabe ü/"));

    desktop.browseAnswer = QStringLiteral("/");
    QTest::mouseClick(browseOutputButton, Qt::LeftButton);
    EXPECT_EQ(pane.outputFolder(), QStringLiteral("/"));

    desktop.browseAnswer.clear();  // cancelled
    QTest::mouseClick(browseOutputButton, Qt::LeftButton);
    EXPECT_EQ(pane.outputFolder(), QStringLiteral("/"));

    // Each time the dialog started at the output folder, never at the source.
    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{"browse", "/old out/"},
                                                            {"browse", QString::fromUtf8("/media/Ausgabe ü/")},
                                                            {"browse", "/"}}));
}

}  // namespace
