#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/settings_store.h"
#include "renaming/widgets/conflict_options_dialog.h"
#include "renaming/widgets/output_folder_pane.h"
#include "support/recording_desktop.h"

using namespace brindle;
using brindle::test::RecordingDesktop;

namespace {

const QString kSection = QStringLiteral("Conflicts");

class ConflictDialogTest : public ::testing::Test {
protected:
    void SetUp() override { settingsStore().deleteSection(kSection); }
    void TearDown() override { settingsStore().deleteSection(kSection); }
    static bool templateShown(const ConflictOptionsDialog& d)
    {
        const QWidget* parts[] = {d.fdConflictLeft, d.fdConflictRight, d.Label2, d.Label4, d.Label3};
        int shown = 0;
        for (const QWidget* w : parts)
            shown += w->isHidden() ? 0 : 1;
        EXPECT_TRUE(shown == 0 || shown == 5) << shown;
        return shown == 5;
    }
};

TEST_F(ConflictDialogTest, OpensWithTheOptionsAndTheTemplateFollowsTheBox)
{
    ConflictOptions options{0, QStringLiteral("("), QStringLiteral(")")};
    ConflictOptionsDialog d(options);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Conflicts"));
    EXPECT_FALSE(d.chConflict->isChecked());
    EXPECT_FALSE(templateShown(d));
    EXPECT_EQ(d.fdConflictLeft->text(), QStringLiteral("("));
    EXPECT_EQ(d.fdConflictRight->text(), QStringLiteral(")"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Numbering template: <New file name>"));
    d.chConflict->setChecked(true);
    EXPECT_TRUE(templateShown(d));
    d.chConflict->setChecked(false);
    EXPECT_FALSE(templateShown(d));

    ConflictOptions defaults;
    ConflictOptionsDialog d2(defaults);
    EXPECT_TRUE(d2.chConflict->isChecked());
    EXPECT_TRUE(templateShown(d2));
    EXPECT_EQ(d2.fdConflictLeft->selectedText(), QStringLiteral("_{"));
}

TEST_F(ConflictDialogTest, OkTakesOverAndStoresEvenHiddenTexts)
{
    ConflictOptions options;
    ConflictOptionsDialog d(options);
    d.fdConflictLeft->setText(QStringLiteral("-"));
    d.fdConflictRight->setText(QString());
    d.chConflict->setChecked(false);
    d.bnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(options.ConflictAddNumber, 0);
    EXPECT_EQ(options.ConflictNumberLeft, QStringLiteral("-"));
    EXPECT_EQ(options.ConflictNumberRight, QString());
    const SettingsStore& s = settingsStore();
    EXPECT_EQ(s.read(kSection, QStringLiteral("AddNumber")), QStringLiteral("0"));
    EXPECT_EQ(s.read(kSection, QStringLiteral("NumberLeft")), QStringLiteral("-"));
    EXPECT_TRUE(s.contains(kSection, QStringLiteral("NumberRight")));
    EXPECT_EQ(s.read(kSection, QStringLiteral("NumberRight"), QStringLiteral("absent")), QString());
}

TEST_F(ConflictDialogTest, CancelEscapeAndEnter)
{
    ConflictOptions options;
    {
        ConflictOptionsDialog d(options);
        d.fdConflictLeft->setText(QStringLiteral("x"));
        d.bnCancel->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    {
        ConflictOptionsDialog d(options);
        d.show();
        d.fdConflictLeft->setText(QStringLiteral("y"));
        QTest::keyClick(d.fdConflictLeft, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(options.ConflictNumberLeft, QStringLiteral("_{"));
    EXPECT_FALSE(settingsStore().contains(kSection, QStringLiteral("NumberLeft")));

    ConflictOptionsDialog d(options);
    d.show();
    d.fdConflictRight->setText(QStringLiteral("]"));
    QTest::keyClick(d.fdConflictRight, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(options.ConflictNumberRight, QStringLiteral("]"));
    EXPECT_EQ(settingsStore().read(kSection, QStringLiteral("NumberRight")), QStringLiteral("]"));
}

TEST(OutputFolderPaneTest, DestinationChoiceShowsOrHidesTheFolderControls)
{
    OutputFolderPane pane;
    EXPECT_EQ(pane.cmbDestination->count(), 3);
    EXPECT_EQ(pane.cmbDestination->itemText(0), QStringLiteral("Use source folder"));
    EXPECT_EQ(pane.cmbDestination->itemText(1), QStringLiteral("Copy to"));
    EXPECT_EQ(pane.cmbDestination->itemText(2), QStringLiteral("Move to"));
    EXPECT_EQ(pane.chDestinationSubfolders->text(), QStringLiteral("Create subfolders"));
    const auto hidden = [&] {
        return std::vector<bool>{pane.fdDestination->isHidden(), pane.bnDestination->isHidden(),
                                 pane.chDestinationSubfolders->isHidden()};
    };
    EXPECT_EQ(pane.outputFolderMode(), 0);
    EXPECT_EQ(hidden(), std::vector<bool>(3, true));
    for (int16_t mode : {1, 2}) {
        pane.setOutputFolderMode(mode);
        EXPECT_EQ(pane.outputFolderMode(), mode);
        EXPECT_EQ(hidden(), std::vector<bool>(3, false)) << mode;
    }
    pane.cmbDestination->setCurrentIndex(0);
    EXPECT_EQ(hidden(), std::vector<bool>(3, true));
}

TEST(OutputFolderPaneTest, BrowseStartsAtTheOutputFolderAndAddsTheSeparator)
{
    RecordingDesktop desktop;
    QLineEdit source;
    source.setText(QStringLiteral("/src/"));
    OutputFolderPane pane;
    pane.setSourceFolderField(&source);
    pane.setOutputFolderMode(1);
    pane.setOutputFolder(QStringLiteral("/old out/"));
    gBrowseTarget = 0;

    desktop.browseAnswer = QString::fromUtf8("/media/Ausgabe ü");
    pane.bnDestination->click();
    EXPECT_EQ(gBrowseTarget, 1);
    EXPECT_EQ(pane.outputFolder(), QString::fromUtf8("/media/Ausgabe ü/"));

    desktop.browseAnswer = QStringLiteral("/");
    pane.bnDestination->click();
    EXPECT_EQ(pane.outputFolder(), QStringLiteral("/"));

    desktop.browseAnswer.clear();  // cancelled
    pane.bnDestination->click();
    EXPECT_EQ(pane.outputFolder(), QStringLiteral("/"));

    EXPECT_EQ(desktop.calls, (QList<RecordingDesktop::Call>{{"browse", "/old out/"},
                                                            {"browse", QString::fromUtf8("/media/Ausgabe ü/")},
                                                            {"browse", "/"}}));
    gBrowseTarget = 0;
}

}  // namespace
