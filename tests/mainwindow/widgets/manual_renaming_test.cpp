// The manual's "Renaming, copying, moving", "Conflicts" and "Undo" on the
// real window over temp folders. Also checked elsewhere: files replaced
// between the steps and the report windows (main_window_commands_test.cpp),
// the run's safety rules (renaming/run_identity_test.cpp and
// renaming/undo_test.cpp), the Conflicts dialog (renaming/widgets/).
#include <QCheckBox>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "manual_fixture.h"
#include "platform/names.h"
#include "naming/widgets/conflict_options_dialog.h"
#include "naming/widgets/custom_text_dialog.h"
#include "support/fuse_mount.h"

namespace brindle::test {
namespace {

using platform::decodeName;

// Adds a helper that prefixes every name with "new_", and an output folder, to the window fixture.
class ManualRunTest : public ManualTest {
protected:
    // "new_" in front of every name, typed into the custom text dialog.
    void prefixNames()
    {
        selectPatternTab(QStringLiteral("<Source file name>"));
        // The handler is set before insertPiece opens the dialog; it types "new_" and accepts it
        // with Return.
        answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
            auto* text = d.findChild<QLineEdit*>(QStringLiteral("textEdit"));
            QTest::keyClicks(text, QStringLiteral("new_"));
            QTest::keyClick(text, Qt::Key_Return);
        });
        // Inserted left of the source name, so a.txt becomes new_a.txt.
        insertPiece("insertLeftButton", QStringLiteral("Custom text"));
    }
    // Output folder for the runs that copy or move; each test gets its own.
    TempDir out;
};

using ManualRenamingCopyingMoving = ManualRunTest;
using ManualConflicts = ManualRunTest;
using ManualUndo = ManualRunTest;
using ManualNamesThatAreNotUtf8 = ManualRunTest;

TEST_F(ManualRenamingCopyingMoving, UseSourceFolderCopyToAndMoveToWithAndWithoutSubfolders)
{
    expectManualSays("Renaming, copying, moving", R"("Use source folder" renames the files where they are;
                     - "Copy to" copies them under their new names into the output folder; - "Move to" moves them
                     there.)");
    expectManualSays("Renaming, copying, moving", R"(With **"Create subfolders"** each file's folder below the
                     source folder is recreated below the output folder.)");
    // Mode, the wanted state of Create subfolders, and the files in source and output after the
    // run.
    struct Case {
        const char* mode;
        bool subfolders;
        QStringList source;  // after the run
        QStringList output;
    };
    const Case cases[] = {
        {"Use source folder", true, {QStringLiteral("new_a.txt"), QStringLiteral("sub/new_b.txt")}, {}},
        {"Copy to", false,
         {QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")},
         {QStringLiteral("new_a.txt"), QStringLiteral("new_b.txt")}},
        {"Copy to", true,
         {QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")},
         {QStringLiteral("new_a.txt"), QStringLiteral("sub/new_b.txt")}},
        {"Move to", true, {}, {QStringLiteral("new_a.txt"), QStringLiteral("sub/new_b.txt")}},
    };
    // The prefix is set once and stays in the pattern for every case.
    prefixNames();
    QComboBox* destination = destinationList();
    auto* createSubfolders = control<QCheckBox>("createSubfoldersBox");
    // Each case makes its own source and output folders, so no case sees another's files.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.subfolders ? " with subfolders" : ""));
        TempDir source, output;
        source.write(QStringLiteral("a.txt"), "A");
        source.write(QStringLiteral("sub/b.txt"), "B");
        // The destination controls are on page 1; page 0 is shown again before loading.
        w->folderPages()->setCurrentIndex(1);
        pick(destination, QString::fromLatin1(c.mode));
        // The output field is typed only when the chosen mode shows it.
        if (outputFolderEdit()->isVisible())
            typeInto(outputFolderEdit(), output.path());
        // The box is clicked only when it is shown and its state differs from the case's; without
        // subfolders, sub/b.txt is copied flat as output/new_b.txt.
        if (createSubfolders->isVisible() && createSubfolders->isChecked() != c.subfolders)
            QTest::mouseClick(createSubfolders, Qt::LeftButton, {}, QPoint(4, createSubfolders->height() / 2));
        w->folderPages()->setCurrentIndex(0);
        loadFolder(source.path());
        click(previewButton());
        click(renameButton());
        EXPECT_EQ(source.files(), c.source);
        EXPECT_EQ(output.files(), c.output);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

// The window's first pattern gives every file its own name: Rename moves
// nothing, but a file deleted or replaced after the preview fails its row
// and fills the failure report.
TEST_F(ManualRenamingCopyingMoving, AFileWhoseNameStaysIsCheckedButNotMoved)
{
    expectManualSays("Renaming, copying, moving", R"(A file whose new name is its current name (in place, or moved
                     into its own folder) is not moved, and its **"Undo"** has nothing to do, but it is checked like
                     the others, as the run starts: when it is gone or another file has taken its name since the
                     load, its row fails with "the file changed since it was listed" and is listed in the failure
                     report; otherwise its row shows "Done".)");
    files.write(QStringLiteral("gone.txt"), "G");
    files.write(QStringLiteral("kept.txt"), "K");
    files.write(QStringLiteral("replaced.txt"), "R");
    loadFolder(files.path());
    click(previewButton());
    // Every new name equals its current name, so the run has nothing to move.
    ASSERT_EQ(shownColumn(ItemNewName), shownNames());
    // After the preview, gone.txt is deleted and replaced.txt is swapped for another file with the
    // same name.
    ASSERT_TRUE(QFile::remove(files.file(QStringLiteral("gone.txt"))));
    ASSERT_TRUE(QFile::remove(files.file(QStringLiteral("replaced.txt"))));
    files.write(QStringLiteral("replaced.txt"), "theirs");
    click(renameButton());
    QStringList statuses;
    for (const QString& name : {QStringLiteral("gone.txt"), QStringLiteral("kept.txt"), QStringLiteral("replaced.txt")})
        statuses << w->fileGrid()->data(w->fileGrid()->indexOfRecord(recordNamed(name), ItemStatus)).toString();
    EXPECT_EQ(statuses, QStringList({QStringLiteral("Failed"), QStringLiteral("Done"), QStringLiteral("Failed")}));
    ASSERT_TRUE(gFailureReportWindow);
    EXPECT_EQ(gFailureReportWindow->countCaption(), QStringLiteral("Number of files failed to rename: 2"));
    // replaced.txt is still there, the other file with its own content.
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("kept.txt"), QStringLiteral("replaced.txt")}));

    // Undo has nothing to do: no message, same files, and replaced.txt keeps "theirs".
    click(undoButton());
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.last().text.toStdString();
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("kept.txt"), QStringLiteral("replaced.txt")}));
    EXPECT_EQ(files.read(QStringLiteral("replaced.txt")), QByteArray("theirs"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ManualConflicts, ATakenNameGetsANumberOrWithTheBoxUncheckedTheRowFails)
{
    expectManualSays("Conflicts", R"(with "Add a number to the new file name if the name is already taken"
                     checked (the default), the file gets the first free numbered name, such as `a_{1}.txt`)");
    expectManualSays("Conflicts", "unchecked, that row fails.");
    expectManualSays("Renaming, copying, moving", "Brindle never replaces an existing file or folder.");
    files.write(QStringLiteral("a.txt"), "mine");
    files.write(QStringLiteral("new_a.txt"), "theirs");
    // The include mask loads only a.txt; new_a.txt is the name already taken.
    prefixNames();
    typeInto(includeMaskEdit(), QStringLiteral("a.txt"));
    loadFolder(files.path());
    click(previewButton());
    click(renameButton());
    // a.txt wants new_a.txt, which is taken, so it gets new_a_{1}.txt; the existing new_a.txt
    // keeps its content.
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("new_a.txt"), QStringLiteral("new_a_{1}.txt")}));
    EXPECT_EQ(files.read(QStringLiteral("new_a.txt")), QByteArray("theirs"));
    EXPECT_EQ(files.read(QStringLiteral("new_a_{1}.txt")), QByteArray("mine"));
    // Undo brings a.txt back, so the second part starts from the same two files.
    click(undoButton());

    // "Conflicts..." with the box unchecked: the row fails, both files stay.
    answerNextDialog<ConflictOptionsDialog>([](ConflictOptionsDialog& d) {
        auto* box = d.findChild<QCheckBox*>(QStringLiteral("addNumberBox"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        click(d.findChild<QPushButton*>(QStringLiteral("okButton")));
    });
    // The Conflicts button opens the dialog; Load reads the folder again with the mask still
    // "a.txt".
    click(button("conflictsButton"));
    click(loadButton());
    click(previewButton());
    click(renameButton());
    // The row failed and both files stay; new_a.txt still holds "theirs".
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("new_a.txt")}));
    EXPECT_EQ(files.read(QStringLiteral("new_a.txt")), QByteArray("theirs"));
    EXPECT_EQ(shownColumn(ItemStatus), QStringList({QStringLiteral("Failed")}));
}

TEST_F(ManualConflicts, NamesShiftAlongInOneRun)
{
    expectManualSays("Conflicts", "so names can be swapped or shifted along in one run");
    for (const char* name : {"1.txt", "2.txt", "3.txt"})
        files.write(QString::fromLatin1(name), name);
    // The counter from 2 in place of the name: 1 -> 2, 2 -> 3, 3 -> 4.
    selectPatternTab(QStringLiteral("<Source file name>"));
    // The counter goes left of the source name, moves right past it, and the source name is
    // deleted, leaving counter, dot, extension.
    insertPiece("insertLeftButton", QStringLiteral("<Counter>"));
    click(button("moveRightButton"));
    selectPatternTab(QStringLiteral("<Source file name>"));
    click(button("deleteItemButton"));
    selectPatternTab(QStringLiteral("<Counter>"));
    typeInto(shown<QLineEdit>("startEdit"), QStringLiteral("2"));
    // Return stores the start value 2.
    QTest::keyClick(shown<QLineEdit>("startEdit"), Qt::Key_Return);
    pick(shown<QComboBox>("digitsList"), QStringLiteral("1"));
    loadFolder(files.path());
    click(previewButton());
    // Rows in name order 1, 2, 3 get 2, 3, 4.
    EXPECT_EQ(shownColumn(ItemNewName),
              QStringList({QStringLiteral("2.txt"), QStringLiteral("3.txt"), QStringLiteral("4.txt")}));
    click(renameButton());
    // Each target but 4.txt is the current name of another file in the same run, yet the run ends
    // with three files.
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("2.txt"), QStringLiteral("3.txt"), QStringLiteral("4.txt")}));
    // 4.txt holds "3.txt" and 2.txt holds "1.txt": the names shifted along and no file was
    // replaced.
    EXPECT_EQ(files.read(QStringLiteral("4.txt")), QByteArray("3.txt"));
    EXPECT_EQ(files.read(QStringLiteral("2.txt")), QByteArray("1.txt"));
}

TEST_F(ManualUndo, UndoDeletesTheCopiesAndTheFoldersTheRunCreated)
{
    expectManualSays("Undo", "copies are deleted, but only the copy the run made");
    expectManualSays("Undo", "folders the run created are removed once they are empty again");
    // The only file is in sub, so its copy needs a sub folder under the output folder.
    files.write(QStringLiteral("sub/b.txt"), "B");
    prefixNames();
    w->folderPages()->setCurrentIndex(1);
    pick(destinationList(), QStringLiteral("Copy to"));
    typeInto(outputFolderEdit(), out.path());
    w->folderPages()->setCurrentIndex(0);
    loadFolder(files.path());
    click(previewButton());
    click(renameButton());
    // The copy lands in sub/, so the run created out/sub.
    ASSERT_EQ(out.files(), QStringList({QStringLiteral("sub/new_b.txt")}));
    click(undoButton());
    // After Undo the copy is gone, sub is removed, and the output folder itself is kept.
    EXPECT_TRUE(out.files().isEmpty());
    EXPECT_FALSE(out.exists(QStringLiteral("sub")));
    EXPECT_TRUE(out.exists(QString()));
    // The source file is untouched by the copy and by its Undo.
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("sub/b.txt")}));
}

// A folder made by a copy into a new output folder, emptied by hand, then
// another folder loaded and renamed in place: its Undo leaves that folder.
TEST_F(ManualUndo, AFolderAnEarlierRunCreatedStaysAfterTheNextRunIsUndone)
{
    expectManualSays("Undo", R"(a folder that holds anything else, or that the run did not create, stays, also one
                     that an earlier run created and you have emptied since;)");
    // A second source folder for the in-place run.
    TempDir second;
    files.write(QStringLiteral("a.txt"), "A");
    second.write(QStringLiteral("b.txt"), "B");
    prefixNames();
    w->folderPages()->setCurrentIndex(1);
    pick(destinationList(), QStringLiteral("Copy to"));
    // out/made does not exist yet, so the copy run creates it.
    typeInto(outputFolderEdit(), out.file(QStringLiteral("made")));
    w->folderPages()->setCurrentIndex(0);
    loadFolder(files.path());
    click(previewButton());
    click(renameButton());
    ASSERT_EQ(out.files(), QStringList({QStringLiteral("made/new_a.txt")}));
    // The folder the first run created is emptied by hand.
    ASSERT_TRUE(QFile::remove(out.file(QStringLiteral("made/new_a.txt"))));

    w->folderPages()->setCurrentIndex(1);
    // The second run renames in place.
    pick(destinationList(), QStringLiteral("Use source folder"));
    w->folderPages()->setCurrentIndex(0);
    loadFolder(second.path());
    click(previewButton());
    click(renameButton());
    ASSERT_EQ(second.files(), QStringList({QStringLiteral("new_b.txt")}));
    // Undoing the second run restores b.txt and leaves made, which only the first run created.
    click(undoButton());
    EXPECT_EQ(second.files(), QStringList({QStringLiteral("b.txt")}));
    EXPECT_TRUE(QFileInfo(out.file(QStringLiteral("made"))).isDir());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt")}));
}

TEST_F(ManualUndo, ARowLeftToUndoKeepsUndoOpenAndASecondUndoRetriesIt)
{
    expectManualSays("Undo", R"m(a row whose file has changed since the run, or whose former name has been taken
                     meanwhile by a file from elsewhere, fails and keeps its new name, and counts in "Undo failed
                     for N file(s)"; a second **"Undo"** tries it again.)m");
    // Each file holds its own name.
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        files.write(QString::fromLatin1(name), name);
    prefixNames();
    loadFolder(files.path());
    click(previewButton());
    click(renameButton());
    ASSERT_EQ(files.files(),
              QStringList({QStringLiteral("new_a.txt"), QStringLiteral("new_b.txt"), QStringLiteral("new_c.txt")}));

    // Someone else takes b's former name: that row cannot go back yet.
    files.write(QStringLiteral("b.txt"), "theirs");
    // a.txt and c.txt go back; b stays as new_b.txt beside the other b.txt.
    click(undoButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                                          QStringLiteral("new_b.txt")}));
    ASSERT_FALSE(prompts.shown.isEmpty());
    // The message counts the one row that could not go back.
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Undo failed for 1 file(s)"));
    const int b = recordNamed(QStringLiteral("b.txt"));
    // The row is found by its source name and keeps the run's "Done".
    EXPECT_EQ(w->fileGrid()->data(w->fileGrid()->indexOfRecord(b, ItemStatus)).toString(), QStringLiteral("Done"));
    // Undo stays on for another try, and the window is no longer busy: Load on, Cancel off.
    EXPECT_TRUE(undoButton()->isEnabled());
    EXPECT_TRUE(loadButton()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());

    // Once the name is free again, the second Undo finishes the row.
    ASSERT_TRUE(QFile::remove(files.file(QStringLiteral("b.txt"))));
    // Messages shown so far are counted, so the second Undo must add none.
    const qsizetype messagesBefore = prompts.shown.size();
    click(undoButton());
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    // b.txt again holds its original content.
    EXPECT_EQ(files.read(QStringLiteral("b.txt")), QByteArray("b.txt"));
    EXPECT_EQ(prompts.shown.size(), messagesBefore);
    // The row's status is no longer "Done", Undo is off with nothing left to undo, and Preview is
    // on again.
    EXPECT_NE(w->fileGrid()->data(w->fileGrid()->indexOfRecord(b, ItemStatus)).toString(), QStringLiteral("Done"));
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_TRUE(previewButton()->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ManualRenamingCopyingMoving, BothNamesOfAHardLinkedFileMoveToAnotherFileSystemAndComeBack)
{
    expectManualSays("Renaming, copying, moving", R"(Both names moved into a folder on another file system arrive
                     there as two files with the same content (a link cannot leave its file system), and
                     **"Undo"** brings both names back.)");
    // /dev/shm is used as a second file system when the folder exists.
    std::unique_ptr<QTemporaryDir> far;
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir())
        far = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/brindle-test-XXXXXX"));
    struct stat a {}, b {};
    // Skipped when the folder can't be made or read, or has the same device number (st_dev) as the
    // source folder.
    if (!far || !far->isValid() || ::stat(QFile::encodeName(far->path()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(files.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no folder on a second file system (/dev/shm) on this machine";
    files.write(QStringLiteral("x.txt"), "X");
    // x.txt and y.txt become two names of one file.
    ASSERT_EQ(::link(QFile::encodeName(files.file(QStringLiteral("x.txt"))).constData(),
                     QFile::encodeName(files.file(QStringLiteral("y.txt"))).constData()),
              0);
    prefixNames();
    w->folderPages()->setCurrentIndex(1);
    pick(destinationList(), QStringLiteral("Move to"));
    typeInto(outputFolderEdit(), far->path());
    w->folderPages()->setCurrentIndex(0);
    loadFolder(files.path());
    click(previewButton());
    click(renameButton());
    // Both rows are done.
    EXPECT_EQ(shownColumn(ItemStatus), (QStringList{QStringLiteral("Done"), QStringLiteral("Done")}));
    EXPECT_TRUE(files.files().isEmpty());
    // Both names arrive as separate files, new_x.txt and new_y.txt.
    EXPECT_EQ(QDir(far->path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("new_x.txt"), QStringLiteral("new_y.txt")}));

    click(undoButton());
    EXPECT_EQ(files.files(), (QStringList{QStringLiteral("x.txt"), QStringLiteral("y.txt")}));
    // y.txt holds "X", the content the two names shared.
    EXPECT_EQ(files.read(QStringLiteral("y.txt")), QByteArray("X"));
    // Nothing is left behind in the other folder.
    EXPECT_TRUE(QDir(far->path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ManualUndo, OnAFuseMountOneUndoAfterAWaitBringsBackEveryName)
{
    expectManualSays("Undo", R"(This holds on FUSE mounts such as `sshfs` too, which keep a file's details for a
                     moment, however long you wait before **"Undo"**; a new **"Preview"** and **"Rename"** after
                     it work there as well.)");
    // Caches on, and moves through a link and an unlink, whose details the
    // kernel keeps as they were between the two.
    BRINDLE_MOUNT_OR_SKIP(mount, FuseMount::Kind::HardLinksCached, files.path());
    for (const char* name : {"a.txt", "b.txt"})
        files.write(QString::fromLatin1(name), name);
    prefixNames();
    loadFolder(files.path());
    click(previewButton());
    click(renameButton());
    ASSERT_EQ(files.files(), (QStringList{QStringLiteral("new_a.txt"), QStringLiteral("new_b.txt")}));

    // The wait is 600 ms longer than the mount's cache time, so Undo runs after the kept details
    // have gone stale.
    QThread::msleep(FuseMount::kCacheMilliseconds + 600);
    click(undoButton());
    EXPECT_EQ(files.files(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The same wait comes before the new Preview and Rename.
    QThread::msleep(FuseMount::kCacheMilliseconds + 600);
    click(previewButton());
    click(renameButton());
    EXPECT_EQ(files.files(), (QStringList{QStringLiteral("new_a.txt"), QStringLiteral("new_b.txt")}));
    EXPECT_EQ(shownColumn(ItemStatus), (QStringList{QStringLiteral("Done"), QStringLiteral("Done")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Latin-1 and Shift-JIS names on the real window: shown with \xNN, renamed
// by a pattern that keeps the name part (its bytes stay) and by one that
// lower-cases it (valid UTF-8 comes out), each undone; the disk is read by
// its bytes after every step.
TEST_F(ManualNamesThatAreNotUtf8, ShownAsBytesRenamedByTheirBytesAndUndone)
{
    expectManualSays("Names that are not UTF-8", R"(each byte that is not UTF-8 shows as `\xNN` in the list and
                     in the report windows: `caf\xE9.txt`)");
    expectManualSays("Names that are not UTF-8", R"(A name part that no rule rewrites keeps its bytes)");
    expectManualSays("Names that are not UTF-8", R"(`CAF\xC9` in lowercase becomes `café`)");
    // Names are written as raw bytes; plain.txt is an all-ASCII name beside them.
    files.writeBytes("CAF\xC9.TXT");
    files.writeBytes("\x83\x65\x83\x58\x83\x67.txt");
    files.write(QStringLiteral("plain.txt"));
    // The byte names before any run, compared after each Undo.
    const QList<QByteArray> before = files.entryBytes();
    loadFolder(files.path());
    QStringList listed = shownNames();
    listed.sort();
    // Each byte that is not UTF-8 is shown as "\xNN"; the other bytes show as characters.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("CAF\\xC9.TXT"), QStringLiteral("\\x83e\\x83X\\x83g.txt"),
                                  QStringLiteral("plain.txt")}));

    // A step's label, the change it adds to the pattern, the byte names expected on disk after its
    // run, and the Latin-1 row's shown new name.
    struct Step {
        const char* what;
        std::function<void()> pattern;  // added to the pattern of the steps before
        QList<QByteArray> afterRun;
        QString shownNewName;  // of the Latin-1 row
    };
    // The steps build on each other: the second step's lowercase comes on top of the first step's
    // prefix.
    const Step steps[] = {
        {"text added: the names keep their bytes", [this] { prefixNames(); },
         {"new_CAF\xC9.TXT", "new_\x83\x65\x83\x58\x83\x67.txt", "new_plain.txt"},
         QStringLiteral("new_CAF\\xC9.TXT")},
        {"the name part lower-cased: Western characters in UTF-8",
         [this] {
             selectPatternTab(QStringLiteral("<Source file name>"));
             pick(shown<QComboBox>("caseList"), QStringLiteral("lowercase"));
         },
         {"new_caf\xC3\xA9.TXT", "new_\xC6\x92" "e\xC6\x92" "x\xC6\x92g.txt", "new_plain.txt"},
         QStringLiteral("new_caf\u00E9.TXT")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.pattern();
        click(previewButton());
        // decodeName turns the raw bytes into the text the grid keeps, so the row can be found by
        // it.
        const int latin1 = recordNamed(decodeName(QByteArray("CAF\xC9.TXT")));
        ASSERT_GE(latin1, 0);
        EXPECT_EQ(w->fileGrid()->indexOfRecord(latin1, ItemNewName).data().toString(), step.shownNewName);
        click(renameButton());
        // The expected names are sorted, so the comparison does not rest on the order they are
        // written here.
        QList<QByteArray> expected = step.afterRun;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files.entryBytes(), expected);
        // Undo must bring back exactly the bytes before the next step starts.
        click(undoButton());
        EXPECT_EQ(files.entryBytes(), before);
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Lowercase on the real window: a Latin-1 name already in lowercase is left
// as it is on disk, one in uppercase comes out as UTF-8, and a byte that
// stands for no Western character keeps its byte.
TEST_F(ManualNamesThatAreNotUtf8, ANameTheRulesDoNotChangeKeepsItsBytesAndItsFile)
{
    expectManualSays("Names that are not UTF-8", R"(`caf\xE9` in lowercase stays `caf\xE9`, and its file is not
                     renamed.)");
    expectManualSays("Names that are not UTF-8", R"(The five bytes that stand for no Western character, `\x81`,
                     `\x8D`, `\x8F`, `\x90` and `\x9D`, stay the bytes they were.)");
    // Each file holds its own content, "lower" or "upper".
    files.writeBytes("caf\xE9.txt", "lower");
    files.writeBytes("CAF\xC9 \x81.txt", "upper");
    const QList<QByteArray> before = files.entryBytes();
    loadFolder(files.path());
    selectPatternTab(QStringLiteral("<Source file name>"));
    pick(shown<QComboBox>("caseList"), QStringLiteral("lowercase"));
    click(previewButton());
    const int lower = recordNamed(decodeName(QByteArray("caf\xE9.txt")));
    const int upper = recordNamed(decodeName(QByteArray("CAF\xC9 \x81.txt")));
    ASSERT_GE(lower, 0);
    ASSERT_GE(upper, 0);
    // The name already in lowercase is shown unchanged, with its byte still as "\xE9".
    EXPECT_EQ(w->fileGrid()->indexOfRecord(lower, ItemNewName).data().toString(), QStringLiteral("caf\\xE9.txt"));
    // The uppercase letter becomes "é", while the byte \x81 stays shown as a byte.
    EXPECT_EQ(w->fileGrid()->indexOfRecord(upper, ItemNewName).data().toString(),
              QStringLiteral("caf\u00E9 \\x81.txt"));
    click(renameButton());
    // On disk caf\xE9.txt keeps its bytes; the other name now holds UTF-8 with \x81 left as it
    // was.
    QList<QByteArray> expected = {"caf\xE9.txt", "caf\xC3\xA9 \x81.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files.entryBytes(), expected);
    click(undoButton());
    // Undo restores both names byte for byte.
    EXPECT_EQ(files.entryBytes(), before);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::test
