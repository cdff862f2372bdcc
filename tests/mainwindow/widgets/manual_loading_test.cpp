// The manual's "Loading files", "Masks" and "System folders" on the real
// window over temp folders. Also checked elsewhere: the load order in
// detail (filelist/folder_scan_order_test.cpp), Cancel while a huge folder is
// read (main_window_load_test.cpp), the mask operator
// (filelist/mask_list_test.cpp).
#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <unistd.h>

#include "app/settings_store.h"
#include "filelist/widgets/system_folder_warning.h"
#include "manual_fixture.h"

namespace brindle::test {
namespace {

using ManualLoadingFiles = ManualTest;
using ManualMasks = ManualTest;
using ManualSystemFolders = ManualTest;

// The folder is loaded twice: first with "Include subfolders" checked, as the window starts, so
// sub/inner.txt comes in beside top.txt; then with the box cleared, so only top.txt is read.
TEST_F(ManualLoadingFiles, SubfoldersAreReadOnlyWhileIncludeSubfoldersIsChecked)
{
    expectManualSays("Loading files", R"(reads the source folder into the list, and its subfolders too when
                     **"Include subfolders"** is checked)");
    files.write(QStringLiteral("top.txt"));
    files.write(QStringLiteral("sub/inner.txt"));
    // The box must start checked, or the count of 2 below would not show that subfolders are read.
    ASSERT_TRUE(includeSubfoldersBox()->isChecked());
    loadFolder(files.path());
    EXPECT_EQ(w->fileGrid()->recordCount(), 2);
    // The click lands near the box's left edge, half way down, and toggles it the way a user's
    // click would.
    QTest::mouseClick(includeSubfoldersBox(), Qt::LeftButton, {}, QPoint(4, includeSubfoldersBox()->height() / 2));
    ASSERT_FALSE(includeSubfoldersBox()->isChecked());
    // Load is clicked rather than loadFolder, so the folder already named as source is read again
    // with the box now cleared.
    click(loadButton());
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("top.txt")}));
}

TEST_F(ManualLoadingFiles, EntriesComeInNameOrderIgnoringCaseWithHiddenFilesButNotHiddenFolders)
{
    expectManualSays("Loading files", "Each folder's entries come in name order, ignoring case (`a.txt`, "
                                      "`Holiday.jpg`, `IMG 0001.JPG`, `img 0002.jpg`, `README`, `Über.txt`;");
    expectManualSays("Loading files", R"(Folders whose names begin with "." are not entered; files beginning
                     with "." are listed)");
    // Six names, written in the order the manual gives, so the list can be checked against this
    // order as it stands.
    const QStringList inOrder = {QStringLiteral("a.txt"),        QStringLiteral("Holiday.jpg"),
                                 QStringLiteral("IMG 0001.JPG"), QStringLiteral("img 0002.jpg"),
                                 QStringLiteral("README"),       QString::fromUtf8("Über.txt")};
    for (const QString& name : inOrder)
        files.write(name);
    // A file whose name begins with "." is listed, and the assertion expects it ahead of a.txt.
    files.write(QStringLiteral(".profile"));
    // .cache is a folder whose name begins with ".", so inside.txt must not show up in the list.
    files.write(QStringLiteral(".cache/inside.txt"));
    loadFolder(files.path());
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral(".profile")} + inOrder);
    // On a failure, the collected errors are printed one per line.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ManualLoadingFiles, AFolderIsListedUnderItsOwnNameAlsoWhenALinkToItComesFirst)
{
    expectManualSays("Loading files", R"(A folder inside the source folder is listed under its own path and name,
                     also when a link to it comes first; a link's name stands in the list only for a folder that
                     the source folder does not hold.)");
    TempDir outside;
    files.write(QStringLiteral("sub/x.txt"));
    outside.write(QStringLiteral("y.txt"));
    const QByteArray root = QFile::encodeName(files.path());
    // The link target "sub" is relative, so alink leads to the sub folder beside it; "alink" sorts
    // before "sub", so the link is met first.
    ASSERT_EQ(::symlink("sub", (root + "/alink").constData()), 0);
    // blink gets an absolute target outside the source folder, so y.txt can only be reached
    // through the link's name.
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(), (root + "/blink").constData()), 0);
    ASSERT_TRUE(includeSubfoldersBox()->isChecked());
    loadFolder(files.path());
    // The first start groups by Path.
    const QAbstractItemModel* m = gridView()->model();
    // Each top-level row of the grid's model is a group heading such as "Path: .../sub/ (1)"; they
    // are collected and sorted so their order plays no part.
    QStringList groups;
    for (int r = 0; r < m->rowCount(); ++r)
        groups << m->index(r, 0).data().toString();
    groups.sort();
    // sub is listed under its own name with its one file, and blink under the link's name with
    // y.txt; alink never appears, so x.txt is not listed twice.
    EXPECT_EQ(groups, QStringList({QStringLiteral("Path: %1/blink/ (1)").arg(files.path()),
                                   QStringLiteral("Path: %1/sub/ (1)").arg(files.path())}));
}

TEST_F(ManualLoadingFiles, EnterInTheSourceFolderFieldLoads)
{
    expectManualSays("Loading files", "Press Enter in the source folder field to load as well.");
    files.write(QStringLiteral("a.txt"));
    // Only Enter is pressed after the path is typed; Load is never clicked.
    typeInto(sourceFolderEdit(), files.path());
    QTest::keyClick(sourceFolderEdit(), Qt::Key_Return);
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("a.txt")}));
}

TEST_F(ManualLoadingFiles, AMissingSourceFolderIsSaidAndTheListIsEmpty)
{
    expectManualSays("Loading files",
                     "A source folder that does not exist is said so in a message; the list is then empty.");
    // The first load fills the list with one record, so the count of 0 later shows that the failed
    // load emptied it.
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    ASSERT_EQ(w->fileGrid()->recordCount(), 1);
    // A path inside the temp folder that was never created.
    const QString missing = files.file(QStringLiteral("gone"));
    loadFolder(missing);
    ASSERT_EQ(prompts.shown.size(), 1);
    // The message names the folder with a "/" added after it.
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The source folder ") + missing +
                                         QStringLiteral("/ does not exist."));
    EXPECT_EQ(w->fileGrid()->recordCount(), 0);
    EXPECT_EQ(fileCountLabel()->text(), QStringLiteral("Total 0 files"));
    // After the failure Load stays usable and Preview is off, since the list holds nothing to
    // preview.
    EXPECT_TRUE(loadButton()->isEnabled());
    EXPECT_FALSE(previewButton()->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // An empty folder that exists is no mistake: nothing is said.
    files.mkdir(QStringLiteral("empty"));
    loadFolder(files.file(QStringLiteral("empty")));
    // The count stays at 1, so the empty folder brought no second message.
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST_F(ManualMasks, IncludeAndExcludeMasksAsTheManualWritesThem)
{
    // Each clause of the Masks section is checked on its own.
    for (const char* words :
         {"an empty include mask loads every file",
          "Separate several masks with blanks or `|`: `*.jpg *.png` or `*.jpg|*.png`.",
          R"(Put a mask that contains a blank in double quotes: `"holiday *.jpg"`.)",
          "`?` one character", "`#` one digit", "`[!a-c]` one character that is not listed.",
          "`*.*` needs a dot, so it leaves out names such as `README`; `*` takes every name."})
        expectManualSays("Masks", words);
    // Five names, chosen so each mask below picks out a different set: by extension, with a blank
    // in the name, by a one-letter stem, and one name without a dot.
    const QStringList all = {QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("c.txt"),
                             QStringLiteral("holiday 1.jpg"), QStringLiteral("README")};
    for (const QString& name : all)
        files.write(name);
    struct Case {
        const char* include;
        const char* exclude;
        QStringList loaded;
    };
    // Each case gives include mask, exclude mask and the names expected, in case-insensitive
    // order; for example "?.*" takes a, b and c, whose stems are one character, and leaves out
    // "holiday 1.jpg"; "*.JPG|*.png" still takes the .jpg files, so case does not count.
    const Case cases[] = {
        {"", "", all},
        {"*.jpg *.png", "", {QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("holiday 1.jpg")}},
        {"*.JPG|*.png", "", {QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("holiday 1.jpg")}},
        {R"("holiday *.jpg")", "", {QStringLiteral("holiday 1.jpg")}},
        {"holiday*", "", {QStringLiteral("holiday 1.jpg")}},
        {"?.*", "", {QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("c.txt")}},
        {R"("holiday #.jpg")", "", {QStringLiteral("holiday 1.jpg")}},
        {"[!a-c]*", "", {QStringLiteral("holiday 1.jpg"), QStringLiteral("README")}},
        {"*.*", "", {QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("c.txt"),
                     QStringLiteral("holiday 1.jpg")}},
        {"*", "", all},
        {"", "*.txt README", {QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("holiday 1.jpg")}},
    };
    QLineEdit* exclude = control<QLineEdit>("excludeMaskEdit");
    // The source path is typed once; each case's Load reads the same folder with new masks.
    typeInto(sourceFolderEdit(), files.path());
    for (const Case& c : cases) {
        // A failure is labelled with the case's include and exclude masks.
        SCOPED_TRACE(std::string(c.include) + " / " + c.exclude);
        typeInto(includeMaskEdit(), QString::fromUtf8(c.include));
        typeInto(exclude, QString::fromUtf8(c.exclude));
        click(loadButton());
        QStringList names = shownNames();
        // Sorted ignoring case so the order of loading plays no part, and "holiday 1.jpg" lands
        // before "README" as in the expected lists.
        names.sort(Qt::CaseInsensitive);
        EXPECT_EQ(names, c.loaded);
    }
    // No case brought up a message, so no valid mask was refused.
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ManualMasks, AnInvalidMaskTypedInItsFieldIsNamedAndNothingChanges)
{
    expectManualSays("Masks", "A `[` without its `]`, or a backward range such as `[z-a]` or `[a-9]`, is not a "
                              "valid mask: the load, and the mask dialog of \"Check by mask\" and \"Uncheck by "
                              "mask\", say so in a message that names the mask");
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    // Preview enables Rename; each case then checks that a refused mask leaves it enabled.
    click(previewButton());
    ASSERT_TRUE(renameButton()->isEnabled());
    QLineEdit* exclude = control<QLineEdit>("excludeMaskEdit");
    // Two backward ranges in the include field, and an unclosed "[" in the exclude field after a
    // valid mask.
    const struct {
        QLineEdit* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {includeMaskEdit(), "[z-a]", "The include mask \"[z-a]\" is not a valid pattern."},
        {includeMaskEdit(), "[a-9]", "The include mask \"[a-9]\" is not a valid pattern."},
        {exclude, "*.bak [abc", "The exclude mask \"*.bak [abc\" is not a valid pattern."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages are cleared and both fields emptied, so each case sees only its own message and
        // no mask left over from the case before.
        prompts.shown.clear();
        typeInto(includeMaskEdit(), QString());
        typeInto(exclude, QString());
        typeInto(c.field, QString::fromUtf8(c.typed));
        click(loadButton());
        ASSERT_EQ(prompts.shown.size(), 1);
        // Only the start is compared, since the message may go on past the mask it names.
        EXPECT_TRUE(prompts.shown[0].text.startsWith(QString::fromUtf8(c.message)))
            << prompts.shown[0].text.toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // The list and its previewed new names are what they were, so the load never ran.
        EXPECT_EQ(shownNames(), QStringList({QStringLiteral("a.txt")}));
        EXPECT_EQ(shownColumn(ItemNewName), QStringList({QStringLiteral("a.txt")}));
        EXPECT_TRUE(renameButton()->isEnabled());  // the window was never made busy
        EXPECT_FALSE(w->isBusy());
    }
}

TEST_F(ManualSystemFolders, NoCancelsTheLoadAndWithoutTheBoxTheFolderLoadsWithoutAsking)
{
    expectManualSays("System folders", R"("No!" (the default answer) cancels the load)");
    expectManualSays("System folders",
                     R"(Uncheck "Always show this warning" to load such folders without asking from then on.)");
    // A folder with a.txt is loaded first, so a cancelled load shows by leaving that list in
    // place.
    files.write(QStringLiteral("a.txt"));
    loadFolder(files.path());
    ASSERT_EQ(w->fileGrid()->recordCount(), 1);
    // Include subfolders is cleared, so a load of /etc that goes ahead reads only its top level.
    QTest::mouseClick(includeSubfoldersBox(), Qt::LeftButton, {}, QPoint(4, includeSubfoldersBox()->height() / 2));

    // The default answer, with the box left checked.
    bool warned = false;
    // The handler answers the warning when it opens; warned shows that it did open.
    answerNextDialog<SystemFolderWarning>([&](SystemFolderWarning& d) {
        warned = true;
        // The warning's text must list /etc among the folders it names.
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>(QStringLiteral("systemFoldersText"))
                        ->toPlainText()
                        .contains(QStringLiteral("/etc")));
        // Return takes the default answer, "No!".
        QTest::keyClick(&d, Qt::Key_Return);
    });
    loadFolder(QStringLiteral("/etc"));
    EXPECT_TRUE(warned);
    // The list still holds a.txt: the load stopped before the old list was replaced.
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("a.txt")}));

    // "Always show this warning" unchecked, then "No!" once more.
    answerNextDialog<SystemFolderWarning>([](SystemFolderWarning& d) {
        auto* box = d.findChild<QCheckBox*>(QStringLiteral("alwaysWarnBox"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        click(d.findChild<QPushButton*>(QStringLiteral("noButton")));
    });
    // Load reads /etc again, so the warning comes up once more and is answered with "No!" after
    // its box is cleared.
    click(loadButton());
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("a.txt")}));
    // From then on the folder loads without a question.
    click(loadButton());
    // No modal dialog is open, so no warning was shown this time.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // /etc's own files now fill the list, and a.txt from the old list is gone.
    EXPECT_GT(w->fileGrid()->recordCount(), 0);
    EXPECT_FALSE(shownNames().contains(QStringLiteral("a.txt")));
}

// A link inside the source folder into a system folder, on the real window:
// the other files load, the link is not entered, and the message names it.
TEST_F(ManualSystemFolders, ALinkIntoASystemFolderIsLeftOutAndNamed)
{
    expectManualSays("System folders", R"(a link inside the source folder that leads into a system folder, or to
                     `/`, is not entered: the other files are loaded, and a message that begins "Not in the file
                     list:" names each such link with the folder it leads to (of more than ten, the first ten and how many
                     more).)");
    // The test is skipped where /etc/default does not exist to link to.
    if (!QFileInfo(QStringLiteral("/etc/default")).isDir())
        GTEST_SKIP() << "this system has no /etc/default to link to";
    files.write(QStringLiteral("a.txt"));
    const QString link = files.file(QStringLiteral("defaults"));
    ASSERT_EQ(::symlink("/etc/default", QFile::encodeName(link).constData()), 0);
    // Subfolders are on, so the link would be entered if it were allowed.
    ASSERT_TRUE(includeSubfoldersBox()->isChecked());
    loadFolder(files.path());
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("a.txt")}));
    ASSERT_EQ(prompts.shown.size(), 1);
    // Lines are joined by "\r\n"; each entry gives the link's path, the folder it leads to in
    // parentheses, and the reason.
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Not in the file list:\r\n- ") + link +
                                         QStringLiteral(" (/etc/default): a link into a system folder"));
}

// Twelve such links on the real window: the message names the first ten in
// the order they were met and counts the other two.
TEST_F(ManualSystemFolders, OfMoreThanTenLinksTheFirstTenAreNamedAndTheRestCounted)
{
    expectManualSays("System folders", R"(names each such link with the folder it leads to (of more than ten, the
                     first ten and how many more).)");
    if (!QFileInfo(QStringLiteral("/etc/default")).isDir())
        GTEST_SKIP() << "this system has no /etc/default to link to";
    files.write(QStringLiteral("a.txt"));
    for (int i = 1; i <= 12; ++i) {
        // Names run from defaults01 to defaults12, padded to two digits so name order matches
        // number order, with defaults10 after defaults09.
        const QString link = files.file(QStringLiteral("defaults%1").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_EQ(::symlink("/etc/default", QFile::encodeName(link).constData()), 0);
    }
    loadFolder(files.path());
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("a.txt")}));
    ASSERT_EQ(prompts.shown.size(), 1);
    const QStringList lines = prompts.shown[0].text.split(QStringLiteral("\r\n"));
    // One heading, ten named links and one line for the rest make 12 lines.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("Not in the file list:"));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(lines[i], QStringLiteral("- %1 (/etc/default): a link into a system folder")
                                .arg(files.file(QStringLiteral("defaults%1").arg(i, 2, 10, QLatin1Char('0')))));
    // Twelve links less the ten named leave 2.
    EXPECT_EQ(lines[11], QStringLiteral("- and 2 more links into system folders"));
}

// A tree deeper than the path limit, made relative to descriptors, loads on
// the real window with nothing left out.
TEST_F(ManualLoadingFiles, FilesPastThePathLimitAreListed)
{
    expectManualSays("Loading files", "Files deeper than the system's path limit of 4,096 bytes are listed");
    files.writeDeep(QByteArray(250, 'd'), 20, "deep.txt");
    files.write(QStringLiteral("top.txt"));
    // The deep tree's check below, on the folder path's encoded length, shows it really goes past
    // 4,096 bytes.
    loadFolder(files.path());
    QStringList shown = shownNames();
    // Sorted, so the order of loading plays no part.
    shown.sort();
    EXPECT_EQ(shown, QStringList({QStringLiteral("deep.txt"), QStringLiteral("top.txt")}));
    const int deep = recordNamed(QStringLiteral("deep.txt"));
    // The assertion stops the test before record() is called with a negative index.
    ASSERT_GE(deep, 0);
    EXPECT_GT(QFile::encodeName(w->fileGrid()->record(deep).folderPath).size(), 4096);
    // No message came up, so nothing was left out of the list.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace
}  // namespace brindle::test
