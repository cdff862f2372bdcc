/*
 * Drives the system-folder warning and the mask dialog through real Qt widgets, finding their
 * children by object name and pressing buttons or keys with QTest. Before each warning test, the
 * CheckForSystemFolders entry is deleted from the settings store, so the check box starts from its
 * absent-setting default. Before each mask test, gLastMask is reset to "*.*", and FakePrompts
 * collects the message boxes raised. For calls that block in a modal loop, a zero-delay timer is
 * queued first; once that loop starts, it clicks the named button on the active modal widget. The
 * last test feeds an accepted mask into checkByMask and uncheckByMask on a two-row FileGrid.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/settings_store.h"
#include "filelist/load_file_list.h"
#include "filelist/widgets/mask_dialog.h"
#include "filelist/widgets/system_folder_warning.h"
#include "support/fake_prompts.h"

using namespace brindle;

namespace {

// Section and key of the stored setting that the warning's check box reads and writes; SetUp
// deletes this entry, so every warning test starts with it absent.
const QString kSection = QStringLiteral("Settings");
const QString kKey = QStringLiteral("CheckForSystemFolders");

// Answers the next modal dialog by clicking the button with `name`.
void answerNextDialog(const char* name)
{
    // The zero-delay timer fires only once control reaches an event loop, which is the modal loop
    // of the dialog the caller opens next, so this must be queued before that blocking call. A
    // failed ASSERT here returns only from the lambda.
    QTimer::singleShot(0, [name] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* b = w->findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    });
}

// Each test starts with the setting deleted; the helpers look up the check box and buttons by
// object name and return null when no child has that name.
class SystemFolderWarningTest : public ::testing::Test {
protected:
    void SetUp() override { settingsStore().deleteValue(kSection, kKey); }
    static QCheckBox* alwaysWarnBox(const SystemFolderWarning& d)
    {
        return d.findChild<QCheckBox*>(QStringLiteral("alwaysWarnBox"));
    }
    static QPushButton* button(const SystemFolderWarning& d, const char* name)
    {
        return d.findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

// Checks the dialog on first show: the folder text is shown as passed, the box is checked while
// the setting is absent, focus starts on No, and merely showing the dialog writes nothing to the
// store.
TEST_F(SystemFolderWarningTest, ShowsTheFoldersAndOpensOnNo)
{
    SystemFolderWarning dlg;
    dlg.setSystemFolders(QStringLiteral("/etc\n/usr\n"));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Warning"));
    EXPECT_EQ(dlg.findChild<QPlainTextEdit*>(QStringLiteral("systemFoldersText"))->toPlainText(),
              QStringLiteral("/etc\n/usr\n"));
    EXPECT_TRUE(alwaysWarnBox(dlg)->isChecked());  // absent setting: on
    EXPECT_EQ(alwaysWarnBox(dlg)->text(), QStringLiteral("Always show this warning"));
    EXPECT_EQ(button(dlg, "yesButton")->text(), QStringLiteral("Yes"));
    EXPECT_EQ(button(dlg, "noButton")->text(), QStringLiteral("No!"));
    EXPECT_EQ(dlg.focusWidget(), button(dlg, "noButton"));
    EXPECT_FALSE(dlg.findChild<QLabel*>(QStringLiteral("warningIcon"))->pixmap().isNull());
    EXPECT_FALSE(settingsStore().contains(kSection, kKey));  // showing stores nothing
}

// The window must really be active, because Tab and Return only move focus and press buttons in
// the active window. The default frame follows focus between the two push buttons, but stays on No
// while the check box has focus.
TEST_F(SystemFolderWarningTest, TabRunsLeftToRightAndOnlyTheFocusedButtonIsTheDefault)
{
    SystemFolderWarning dlg;
    dlg.setSystemFolders(QStringLiteral("/etc\n"));
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QPushButton* yes = button(dlg, "yesButton");
    QPushButton* no = button(dlg, "noButton");
    // No has the focus and the default frame; Yes neither.
    ASSERT_EQ(QApplication::focusWidget(), no);
    EXPECT_TRUE(no->isDefault());
    EXPECT_FALSE(yes->isDefault());
    // Tab: round to the check box at the left, then Yes, then No.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), alwaysWarnBox(dlg));
    EXPECT_TRUE(no->isDefault());  // Enter on the box still answers No
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), yes);
    EXPECT_TRUE(yes->isDefault());
    EXPECT_FALSE(no->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), no);
    EXPECT_TRUE(no->isDefault());
    EXPECT_FALSE(yes->isDefault());
    // Enter answers with the focused button: No.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Rejected together with allowed() false shows that Enter took the No path.
    EXPECT_FALSE(dlg.allowed());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// Clicking the box writes "0" to the store at once rather than when the dialog closes, so the
// choice survives a No answer; checkForSystemFoldersValue reports 0 afterwards.
TEST_F(SystemFolderWarningTest, UncheckingStoresAtOnceEvenWhenTheAnswerIsNo)
{
    SystemFolderWarning dlg;
    dlg.show();
    QTest::mouseClick(alwaysWarnBox(dlg), Qt::LeftButton);
    EXPECT_EQ(settingsStore().read(kSection, kKey), QStringLiteral("0"));
    QTest::mouseClick(button(dlg, "noButton"), Qt::LeftButton);
    EXPECT_FALSE(dlg.allowed());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(settingsStore().read(kSection, kKey), QStringLiteral("0"));
    EXPECT_EQ(checkForSystemFoldersValue(), 0);
}

// Escape hides the dialog with allowed() false, the same answer as No. Each block destroys its
// dialog before the next one is built.
TEST_F(SystemFolderWarningTest, YesAllowsEscapeDoesNot)
{
    {
        SystemFolderWarning dlg;
        dlg.show();
        QTest::mouseClick(button(dlg, "yesButton"), Qt::LeftButton);
        EXPECT_TRUE(dlg.allowed());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    {
        SystemFolderWarning dlg;
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.allowed());
        EXPECT_FALSE(dlg.isVisible());
    }
}

// A stored "0" starts the box unchecked, and checking it again writes "1", so the box and the
// store agree in both directions.
TEST_F(SystemFolderWarningTest, BoxFollowsTheStoredSetting)
{
    settingsStore().write(kSection, kKey, QStringLiteral("0"));
    SystemFolderWarning dlg;
    dlg.show();
    EXPECT_FALSE(alwaysWarnBox(dlg)->isChecked());
    QTest::mouseClick(alwaysWarnBox(dlg), Qt::LeftButton);
    EXPECT_EQ(settingsStore().read(kSection, kKey), QStringLiteral("1"));
}

// confirmSystemFolderLoad shows the warning modally and returns the answer. Each answerNextDialog
// call comes before the call it answers, because its timer fires inside that call's modal loop.
TEST_F(SystemFolderWarningTest, ModalAskReturnsTheAnswer)
{
    answerNextDialog("yesButton");
    EXPECT_TRUE(confirmSystemFolderLoad(nullptr, QStringLiteral("/usr")));
    answerNextDialog("noButton");
    EXPECT_FALSE(confirmSystemFolderLoad(nullptr, QStringLiteral("/usr")));
}

// Each test starts with gLastMask at "*.*". prompts collects, in order, the text and icon of every
// message box the dialog raises.
class MaskDialogTest : public ::testing::Test {
protected:
    void SetUp() override { gLastMask = QStringLiteral("*.*"); }
    static QLineEdit* maskEdit(const MaskDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("maskEdit")); }
    static QPushButton* button(const MaskDialog& d, const char* name)
    {
        return d.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    brindle::test::FakePrompts prompts;
};

// The dialog offers gLastMask as its starting text, fully selected and focused, so typing replaces
// it. Nothing counts as accepted before OK.
TEST_F(MaskDialogTest, OffersTheLastMaskSelected)
{
    gLastMask = QStringLiteral("*.jpg *.png");
    MaskDialog dlg;
    dlg.show();
    EXPECT_EQ(maskEdit(dlg)->text(), QStringLiteral("*.jpg *.png"));
    EXPECT_EQ(maskEdit(dlg)->selectedText(), QStringLiteral("*.jpg *.png"));
    EXPECT_EQ(dlg.focusWidget(), maskEdit(dlg));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("maskLabel"))->text(), QStringLiteral("Mask:"));
    EXPECT_EQ(button(dlg, "okButton")->text(), QStringLiteral("OK"));
    EXPECT_EQ(button(dlg, "cancelButton")->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(dlg.acceptedMask().has_value());
}

// OK with a refused mask reports one critical message, keeps the dialog open and leaves no
// accepted mask. Text of spaces only counts as empty. An unclosed bracket is refused as an invalid
// pattern; only the start of that message is compared.
TEST_F(MaskDialogTest, BlankOrInvalidMaskKeepsTheDialogOpen)
{
    MaskDialog dlg;
    dlg.show();
    maskEdit(dlg)->setText(QStringLiteral("    "));
    QTest::mouseClick(button(dlg, "okButton"), Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The mask field is empty."));
    EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.acceptedMask().has_value());

    maskEdit(dlg)->setText(QStringLiteral("*.txt [abc"));
    QTest::mouseClick(button(dlg, "okButton"), Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(prompts.shown[1].text.startsWith(QStringLiteral("The mask \"*.txt [abc\" is not a valid pattern.")))
        << prompts.shown[1].text.toStdString();
    EXPECT_EQ(prompts.shown[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.acceptedMask().has_value());
}

// Enter in the line edit triggers the default OK button exactly once, so one refused mask yields
// one message. An accepted mask is stored trimmed: "  *.txt  " becomes "*.txt".
TEST_F(MaskDialogTest, EnterAcceptsTheTrimmedMaskCancelDoesNot)
{
    {
        MaskDialog dlg;
        dlg.show();
        // OK is the default, and shows it.
        EXPECT_TRUE(button(dlg, "okButton")->isDefault());
        EXPECT_FALSE(button(dlg, "cancelButton")->isDefault());
        // Enter runs OK once: a refused mask is reported once, the dialog stays.
        maskEdit(dlg)->setText(QStringLiteral("[z-a]"));
        QTest::keyClick(maskEdit(dlg), Qt::Key_Return);
        EXPECT_EQ(prompts.shown.size(), 1);
        EXPECT_FALSE(dlg.acceptedMask().has_value());
        // Clearing the list lets the later isEmpty check prove that the accepted mask raised no
        // message.
        prompts.shown.clear();
        maskEdit(dlg)->setText(QStringLiteral("  *.txt  "));
        QTest::keyClick(maskEdit(dlg), Qt::Key_Return);
        ASSERT_TRUE(dlg.acceptedMask().has_value());
        EXPECT_EQ(*dlg.acceptedMask(), QStringLiteral("*.txt"));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(prompts.shown.isEmpty());
    }
    {
        // Cancel rejects and leaves acceptedMask empty even though the edit holds a valid mask.
        MaskDialog dlg;
        dlg.show();
        maskEdit(dlg)->setText(QStringLiteral("*.txt"));
        QTest::mouseClick(button(dlg, "cancelButton"), Qt::LeftButton);
        EXPECT_FALSE(dlg.acceptedMask().has_value());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
}

TEST_F(MaskDialogTest, AskerFeedsTheCheckCommands)
{
    // Two rows that differ only in extension, all unchecked first, so a mask's effect shows row by
    // row.
    FileGrid g;
    g.appendRecord(QStringLiteral("d"), QStringLiteral("/d/"), QStringLiteral("a.txt"), {}, 1, QStringLiteral("File"));
    g.appendRecord(QStringLiteral("d"), QStringLiteral("/d/"), QStringLiteral("b.doc"), {}, 1, QStringLiteral("File"));
    g.redisplay();
    uncheckAll(g, {});
    // During checkByMask, this asker shows a MaskDialog titled "Check by mask" as the active modal
    // widget; the timer below answers it.
    DialogMaskAsker asker(nullptr);

    // Queued before checkByMask blocks; types a mask with surrounding spaces and presses OK.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<MaskDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Check by mask"));
        dlg->findChild<QLineEdit*>(QStringLiteral("maskEdit"))->setText(QStringLiteral(" *.txt "));
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    // An accepted mask makes checkByMask return true and check only a.txt; the trimmed mask is
    // saved to gLastMask for the next dialog.
    EXPECT_TRUE(checkByMask(g, asker, {}));
    EXPECT_TRUE(g.record(0).checked);
    EXPECT_FALSE(g.record(1).checked);
    EXPECT_EQ(gLastMask, QStringLiteral("*.txt"));

    // Cancelling makes uncheckByMask return false and leaves row 0 checked.
    answerNextDialog("cancelButton");
    EXPECT_FALSE(uncheckByMask(g, asker, {}));
    EXPECT_TRUE(g.record(0).checked);
}

}  // namespace
