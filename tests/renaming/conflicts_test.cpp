/*
 * Exercises the conflict helpers against real folders. numberedName builds a numbered form of a
 * name, and numberIfTaken picks the first such form that is free on disk. moveHolderAside decides
 * whether the row now holding a wanted name may be moved aside, or whether the caller must take a
 * numbered name instead. The last three tests build a RunFixture grid whose rows match the files
 * on disk, call moveHolderAside with a folder and a name, then check the out-parameter, the rows'
 * name fields and the folder contents. Each case starts from a fresh fixture, so no state passes
 * between cases.
 */
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include "renaming/conflicts.h"
#include "run_fixture.h"

using namespace brindle;
using brindle::test::RunFixture;
using brindle::test::TempDir;

namespace {

TEST(ConflictsTest, NumberedNameForms)
{
    // The default options wrap the number as "_{n}". bare clears both texts so only the digits
    // remain, e.g. "a.txt" with 1 gives "a1.txt".
    const ConflictOptions def;
    ConflictOptions bare;
    bare.textLeftOfNumber.clear();
    bare.textRightOfNumber.clear();
    // The number goes before the last dot only, so "archive.tar.gz" keeps ".tar" in the stem. A
    // leading dot starts the extension, so ".htaccess" gives "_{1}.htaccess". A trailing dot is
    // dropped, so "notes." gives "notes_{3}". In "a..b" only ".b" is split off, giving
    // "a._{12}.b".
    const struct {
        const char* name;
        int n;
        const ConflictOptions& o;
        const char* want;
    } cases[] = {
        {"a.txt", 1, def, "a_{1}.txt"},         {"archive.tar.gz", 1, def, "archive.tar_{1}.gz"},
        {"README", 2, def, "README_{2}"},       {".htaccess", 1, def, "_{1}.htaccess"},
        {"notes.", 3, def, "notes_{3}"},        {"a.txt", 1, bare, "a1.txt"},
        {"a..b", 12, def, "a._{12}.b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberedName(QString::fromUtf8(c.name), c.n, c.o), QString::fromUtf8(c.want)) << c.name;
}

TEST(ConflictsTest, NumberIfTakenSkipsTakenFilesAndFolders)
{
    TempDir t;
    const QString dir = t.path() + QLatin1Char('/');
    QString corrected;
    // The name is free, so corrected stays empty rather than being set to the same name.
    numberIfTaken(dir, QStringLiteral("a.txt"), corrected, ConflictOptions());
    EXPECT_EQ(corrected, QString());  // free: left alone

    t.write(QStringLiteral("a.txt"));
    // A folder counts as taken too: with a.txt a file and a_{1}.txt a folder, numbering goes on to
    // 2.
    t.mkdir(QStringLiteral("a_{1}.txt"));
    numberIfTaken(dir, QStringLiteral("a.txt"), corrected, ConflictOptions());
    EXPECT_EQ(corrected, QStringLiteral("a_{2}.txt"));
}

TEST(ConflictsTest, RunCaseMovesAPendingHolderAside)
{
    RunFixture f;
    f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    // The holder is a checked row of the same folder that the run has yet to rename (b.txt to
    // c.txt), so it may be moved out of the way.
    const int holder = f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("c.txt"));
    QString corrected;
    platform::OpenFolders folders;
    // false selects the run case. firstHolder 1 marks record 0, the row asking for b.txt, as
    // already visited.
    moveHolderAside(f.grid, folders, f.dir(), QStringLiteral("b.txt"), false, 1, corrected, ConflictOptions());
    // After the move b.txt is free, so the caller keeps its wanted name and corrected stays empty.
    EXPECT_EQ(corrected, QString());
    // sourceName now points at the numbered file and originalName keeps the listed name. newName
    // is unchanged, so the row still goes to c.txt when the run reaches it.
    EXPECT_EQ(f.row(holder).sourceName, QStringLiteral("b_{1}.txt"));
    EXPECT_EQ(f.row(holder).originalName, QStringLiteral("b.txt"));
    EXPECT_EQ(f.row(holder).newName, QStringLiteral("c.txt"));
    EXPECT_EQ(f.t.read(QStringLiteral("b_{1}.txt")), "b.txt");
    EXPECT_FALSE(f.t.exists(QStringLiteral("b.txt")));
}

TEST(ConflictsTest, RunCaseLeavesOtherHoldersAndGivesTheNumberedName)
{
    // The name is held by something that the run will not move on its own:
    // nothing may be moved aside, and the caller gets the numbered name.
    const struct {
        const char* what;
        std::function<void(RunFixture&)> setUp;
        int firstHolder = 0;  // records before it were visited by the run
    } cases[] = {
        {"file outside the list", [](RunFixture& f) { f.t.write(QStringLiteral("b.txt")); }},
        {"unchecked row",
         [](RunFixture& f) {
             // The holder is listed but unchecked.
             f.grid.setChecked(f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("z.txt")), false);
         }},
        {"row keeping its name", [](RunFixture& f) { f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("b.txt")); }},
        {"row in another folder",
         [](RunFixture& f) {
             // The row holds b.txt only in sub, while the top folder's b.txt is a file outside the
             // list.
             f.add(QStringLiteral("sub"), QStringLiteral("b.txt"), QStringLiteral("z.txt"));
             f.t.write(QStringLiteral("b.txt"));
         }},
        {"row renamed by the last run",
         [](RunFixture& f) {
             // renamedByLastRun is set on the holder, which keeps it from being moved aside.
             f.grid.recordForEdit(f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("z.txt"))).renamedByLastRun = true;
         }},
        {"row with an unusable new name",
         [](RunFixture& f) { f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("x/y")); }},
        {"row that already failed in this run",
         [](RunFixture& f) { f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("z.txt")); }, 1},
        {"row whose file was replaced since it was listed",
         [](RunFixture& f) {
             // The listed b.txt is deleted and another file is moved under its name, so the file
             // there is no longer the row's file.
             f.add(QString(), QStringLiteral("b.txt"), QStringLiteral("z.txt"));
             f.t.write(QStringLiteral("other"), "other");
             ASSERT_TRUE(deleteFile(f.dir() + QStringLiteral("b.txt")));
             ASSERT_TRUE(moveFile(f.dir() + QStringLiteral("other"), f.dir() + QStringLiteral("b.txt")));
         }},
        {"second name of a file, hard-linked to a row's name",
         [](RunFixture& f) {
             // b.txt becomes a second name of the file listed as a.txt. No row is listed under
             // b.txt, so its holder is not a row the run would move by that name.
             f.add(QString(), QStringLiteral("a.txt"), QStringLiteral("z.txt"));
             ASSERT_EQ(::link(QFile::encodeName(f.dir() + QStringLiteral("a.txt")).constData(),
                              QFile::encodeName(f.dir() + QStringLiteral("b.txt")).constData()),
                       0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        c.setUp(f);
        const QStringList before = f.t.files();
        QString corrected;
        platform::OpenFolders folders;
        // c.firstHolder is 1 only in the failed-row case, where record 0 holding b.txt counts as
        // visited.
        moveHolderAside(f.grid, folders, f.dir(), QStringLiteral("b.txt"), false, c.firstHolder, corrected,
                        ConflictOptions());
        // Every case ends the same way: nothing changes on disk, no row gets an originalName, and
        // the caller receives the first free numbered name.
        EXPECT_EQ(corrected, QStringLiteral("b_{1}.txt"));
        EXPECT_EQ(f.t.files(), before);
        for (int i = 0; i < f.grid.recordCount(); ++i)
            EXPECT_TRUE(f.row(i).originalName.isEmpty());
    }
}

TEST(ConflictsTest, UndoCaseMovesTheRowNowHoldingTheName)
{
    RunFixture f;
    // A row that the last run moved into out/ as a.txt; a row of another
    // folder with the same new name must not be touched.
    const int other = f.add(QStringLiteral("src2"), QStringLiteral("q.txt"), QStringLiteral("a.txt"));
    // The holder is listed in src but was moved by the last run into out/ as a.txt. The other row
    // also ended as a.txt, but in src2.
    const int holder = f.add(QStringLiteral("src"), QStringLiteral("p.txt"), QStringLiteral("a.txt"));
    f.t.mkdir(QStringLiteral("out"));
    ASSERT_TRUE(moveFile(f.dir(QStringLiteral("src")) + QStringLiteral("p.txt"),
                         f.dir(QStringLiteral("out")) + QStringLiteral("a.txt")));
    FileRow& h = f.grid.recordForEdit(holder);
    h.renamedByLastRun = true;
    h.targetFolder = f.dir(QStringLiteral("out"));
    h.runMode = OutputMode::Move;
    h.originalName = QStringLiteral("p.txt");
    FileRow& o = f.grid.recordForEdit(other);
    o.renamedByLastRun = true;
    o.originalName = QStringLiteral("q.txt");
    o.runMode = OutputMode::RenameInPlace;
    ASSERT_TRUE(moveFile(f.dir(QStringLiteral("src2")) + QStringLiteral("q.txt"),
                         f.dir(QStringLiteral("src2")) + QStringLiteral("a.txt")));

    // resultId stores the identity of each row's file after the run, read from disk by idOf.
    h.resultId = RunFixture::idOf(f.dir(QStringLiteral("out")) + QStringLiteral("a.txt"));
    o.resultId = RunFixture::idOf(f.dir(QStringLiteral("src2")) + QStringLiteral("a.txt"));

    QString untouched = QStringLiteral("keep");
    platform::OpenFolders folders;
    // true selects the undo case. The holder is found through its result in out/, though it was
    // listed in src.
    moveHolderAside(f.grid, folders, f.dir(QStringLiteral("out")), QStringLiteral("a.txt"), true, 0, untouched,
                    ConflictOptions());
    // In the undo case the caller's name is left as passed in; only the holder's file and row
    // change.
    EXPECT_EQ(untouched, QStringLiteral("keep"));
    EXPECT_EQ(f.row(holder).newName, QStringLiteral("a_{1}.txt"));
    // newName becomes the numbered name and newNameBeforeAside keeps a.txt. renamedByLastRun stays
    // set.
    EXPECT_EQ(f.row(holder).newNameBeforeAside, QStringLiteral("a.txt"));
    EXPECT_TRUE(f.row(holder).renamedByLastRun);
    EXPECT_EQ(f.t.read(QStringLiteral("out/a_{1}.txt")), "p.txt");
    EXPECT_EQ(f.row(other).newName, QStringLiteral("a.txt"));
    EXPECT_EQ(f.t.read(QStringLiteral("src2/a.txt")), "q.txt");
}

}  // namespace
