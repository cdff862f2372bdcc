// Names that are not valid UTF-8 (old Latin-1 and Shift-JIS names) are listed
// by a real load, previewed with real patterns, renamed and undone; every
// step is checked by the bytes the folder lists afterwards.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <functional>

#include "filelist/file_row.h"
#include "filelist/load_file_list.h"
#include "naming/preview.h"
#include "naming/pattern_items.h"
#include "platform/names.h"
#include "run_fixture.h"

using namespace brindle;
using brindle::test::RunFixture;

namespace {

const QByteArray kLatin1Name = "CAF\xC9 cr\xE8me.TXT";
const QByteArray kShiftJisName = "\x83\x65\x83\x58\x83\x67.txt";  // "test" in katakana
const QByteArray kUtf8Name = "na\xC3\xAFve.txt";

// Source name "." extension, each item's rules set by the case.
Pattern namePattern(const std::function<void(RuleBlock& name, RuleBlock& extension)>& rules)
{
    Pattern p{newPatternItem(PatternItemType::SourceName, {}), newPatternItem(PatternItemType::Text, QStringLiteral(".")),
              newPatternItem(PatternItemType::Extension, {})};
    rules(p[0].sourceNameRules, p[2].extensionRules);
    return p;
}

QByteArray contentOf(const QString& folder, const QByteArray& name)
{
    QFile file;
    const int fd = ::open((QFile::encodeName(folder) + name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return QByteArray();
    return file.readAll();
}

struct RawCase {
    const char* what;
    std::function<void(RuleBlock& name, RuleBlock& extension)> rules;
    QList<QByteArray> afterRun;  // sorted, as the folder lists them
};

const std::vector<RawCase>& rawCases()
{
    static const std::vector<RawCase> all = {
        {"the extension lower-cased: the name part keeps its bytes",
         [](RuleBlock&, RuleBlock& ext) { ext.letterCase = LetterCase::Lower; },
         {"CAF\xC9 cr\xE8me.txt", "na\xC3\xAFve.txt", kShiftJisName}},
        {"text added before the name: the name's bytes stay as they were",
         [](RuleBlock& name, RuleBlock&) {
             name.addMode = AddMode::Left;
             name.textToAdd = QStringLiteral("old ");
         },
         {"old CAF\xC9 cr\xE8me.TXT", "old \x83\x65\x83\x58\x83\x67.txt", "old na\xC3\xAFve.txt"}},
        {"the name lower-cased: the Latin-1 name comes out as UTF-8",
         [](RuleBlock& name, RuleBlock&) { name.letterCase = LetterCase::Lower; },
         {"caf\xC3\xA9 cr\xC3\xA8me.TXT", "na\xC3\xAFve.txt", "\xC6\x92" "e\xC6\x92" "x\xC6\x92g.txt"}},
        {"a removal rewrites the part: the rest comes out as UTF-8",
         [](RuleBlock& name, RuleBlock&) {
             name.removeMode = RemoveMode::FromEnd;
             name.removeCountN = 2;
         },
         {"CAF\xC3\x89 cr\xC3\xA8.TXT", "na\xC3\xAF.txt", "\xC6\x92" "e\xC6\x92X.txt"}},
        {"a replacement sees the characters the bytes stood for; a name it finds nothing in keeps its bytes",
         [](RuleBlock& name, RuleBlock&) {
             name.replaceWhat = QStringLiteral("\u00E9");
             name.replaceWith = QStringLiteral("e");
         },
         {"CAFe cr\xC3\xA8me.TXT", "na\xC3\xAFve.txt", kShiftJisName}},
    };
    return all;
}

TEST(RawNamesTest, ListedPreviewedRenamedAndUndoneByTheirBytes)
{
    for (const RawCase& c : rawCases()) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        for (const QByteArray& name : {kLatin1Name, kShiftJisName, kUtf8Name})
            f.t.writeBytes(name, name);
        const QList<QByteArray> before = f.t.entryBytes();

        const LoadResult loaded = loadFolder(f.grid, f.dir(), ScanOptions(), f.commandProgress());
        ASSERT_EQ(loaded.outcome, CommandOutcome::Completed);
        ASSERT_EQ(f.grid.recordCount(), 3);
        EXPECT_FALSE(loaded.leftOut.any());

        Pattern pattern = namePattern(c.rules);
        ASSERT_EQ(previewNewNames(f.grid, pattern, f.commandProgress()), CommandOutcome::Completed);
        f.session.prepare(f.grid.recordCount());
        f.rename(f.inPlace());
        ASSERT_EQ(f.outcomes.back(), CommandOutcome::Completed);
        QList<QByteArray> expected = c.afterRun;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(f.t.entryBytes(), expected);
        f.undo();
        EXPECT_EQ(f.t.entryBytes(), before);
        for (const QByteArray& name : before)
            EXPECT_EQ(contentOf(f.dir(), name), name) << name.toHex().toStdString();
    }
}

struct UntouchedCase {
    const char* what;
    QByteArray name;
    std::function<void(RuleBlock& name)> rules;
    QByteArray added = {};  // a text the rules add in front
};

// Rules that find nothing to change in a name's part leave its bytes alone:
// the preview gives the row its own name back and the run leaves the file as
// it was. What the rules would see is the Western reading ("café", "ƒ‹\x81[ƒ€").
TEST(RawNamesTest, RulesThatChangeNothingLeaveTheFileAlone)
{
    const UntouchedCase cases[] = {
        {"a replacement whose text does not occur", "caf\xE9.txt",
         [](RuleBlock& name) {
             name.replaceWhat = QStringLiteral("zz");
             name.replaceWith = QStringLiteral("y");
         }},
        {"a replacement that puts back what it finds", "caf\xE9.txt",
         [](RuleBlock& name) {
             name.replaceWhat = QStringLiteral("CAF");
             name.replaceWith = QStringLiteral("caf");
         }},
        {"a removal of a text that does not occur", "caf\xE9.txt",
         [](RuleBlock& name) {
             name.removeMode = RemoveMode::Text;
             name.textToRemove = QStringLiteral("q");
         }},
        {"a removal of no characters", "caf\xE9.txt",
         [](RuleBlock& name) {
             name.removeMode = RemoveMode::FromStart;
             name.removeCountN = 0;
         }},
        {"lower case on a name already in lower case", "caf\xE9.txt",
         [](RuleBlock& name) { name.letterCase = LetterCase::Lower; }},
        {"first letter upper on a name already so", "Caf\xE9 cr\xE8me.txt",
         [](RuleBlock& name) { name.letterCase = LetterCase::FirstUpper; }},
        {"lower case on a Shift-JIS name with no letter of its own", "\x83\x8B\x81\x5B\x83\x80.txt",
         [](RuleBlock& name) { name.letterCase = LetterCase::Lower; }},
        {"nothing found, and a text added", "caf\xE9.txt",
         [](RuleBlock& name) {
             name.replaceWhat = QStringLiteral("zz");
             name.addMode = AddMode::Left;
             name.textToAdd = QStringLiteral("old ");
         },
         "old "},
    };
    for (const UntouchedCase& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.t.writeBytes(c.name, c.name);
        ASSERT_EQ(loadFolder(f.grid, f.dir(), ScanOptions(), f.commandProgress()).outcome, CommandOutcome::Completed);
        ASSERT_EQ(f.grid.recordCount(), 1);
        Pattern pattern = namePattern([&](RuleBlock& name, RuleBlock&) { c.rules(name); });
        ASSERT_EQ(previewNewNames(f.grid, pattern, f.commandProgress()), CommandOutcome::Completed);
        QByteArray newName;
        ASSERT_TRUE(platform::encodeName(f.grid.record(0).newName, newName));
        EXPECT_EQ(newName, c.added + c.name) << newName.toHex().toStdString();

        f.session.prepare(f.grid.recordCount());
        f.rename(f.inPlace());
        ASSERT_EQ(f.outcomes.back(), CommandOutcome::Completed);
        EXPECT_TRUE(f.session.failures.empty());
        EXPECT_EQ(f.t.entryBytes(), QList<QByteArray>{c.added + c.name});
        EXPECT_EQ(contentOf(f.dir(), c.added + c.name), c.name);
    }
}

// The five bytes Windows-1252 leaves undefined have no Western character: a
// part the rules rewrite keeps each of them as the byte it was, while the
// bytes that do stand for Western characters come out as UTF-8.
TEST(RawNamesTest, BytesWithoutAWesternCharacterSurviveARewrite)
{
    RunFixture f;
    const QByteArray undefined[] = {"\x81", "\x8D", "\x8F", "\x90", "\x9D"};
    QList<QByteArray> expected;
    for (const QByteArray& byte : undefined) {
        const QByteArray name = "photo " + byte + " caf\xE9.jpg";
        f.t.writeBytes(name, name);
        expected << "Photo " + byte + " caf\xC3\xA9.jpg";
    }
    // A Shift-JIS character led by 0x81 (a star) before Latin letters: its
    // second byte reads as "\u0161", which comes out as UTF-8.
    f.t.writeBytes("\x81\x9A" "photo.jpg", "star");
    expected << "\x81\xC5\xA1" "Photo.jpg";
    const QList<QByteArray> before = f.t.entryBytes();
    ASSERT_EQ(loadFolder(f.grid, f.dir(), ScanOptions(), f.commandProgress()).outcome, CommandOutcome::Completed);
    ASSERT_EQ(f.grid.recordCount(), 6);

    Pattern pattern = namePattern([](RuleBlock& name, RuleBlock&) {
        name.replaceWhat = QStringLiteral("photo");
        name.replaceWith = QStringLiteral("Photo");
    });
    ASSERT_EQ(previewNewNames(f.grid, pattern, f.commandProgress()), CommandOutcome::Completed);
    f.session.prepare(f.grid.recordCount());
    f.rename(f.inPlace());
    ASSERT_EQ(f.outcomes.back(), CommandOutcome::Completed);
    EXPECT_TRUE(f.session.failures.empty());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(f.t.entryBytes(), expected);
    for (const QByteArray& byte : undefined) {
        const QByteArray name = "Photo " + byte + " caf\xC3\xA9.jpg";
        EXPECT_EQ(contentOf(f.dir(), name), "photo " + byte + " caf\xE9.jpg") << name.toHex().toStdString();
    }
    f.undo();
    EXPECT_EQ(f.t.entryBytes(), before);
}

// The names in the folder `levels` folders of `part` below `top`, reached
// relative to descriptors, as no path call could past the path limit.
QList<QByteArray> namesDeepIn(const QString& top, const QByteArray& part, int levels)
{
    QList<QByteArray> names;
    int fd = ::open(QFile::encodeName(top).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        const int next = ::openat(fd, part.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir)
        return names;
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] != '.')
            names << QByteArray(e->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// A file deeper than the path limit, with a Latin-1 name: listed, renamed
// and undone, relative to the folders' descriptors.
TEST(RawNamesTest, AFilePastThePathLimitIsRenamedAndUndone)
{
    RunFixture f;
    const QByteArray part(250, 'd');
    constexpr int kLevels = 20;
    f.t.writeDeep(part, kLevels, "caf\xE9.txt");
    f.t.write(QStringLiteral("top.txt"));

    ScanOptions scan;
    scan.subfolders = true;
    const LoadResult loaded = loadFolder(f.grid, f.dir(), scan, f.commandProgress());
    ASSERT_EQ(loaded.outcome, CommandOutcome::Completed);
    EXPECT_FALSE(loaded.leftOut.any());
    ASSERT_EQ(f.grid.recordCount(), 2);
    Pattern pattern = namePattern([](RuleBlock&, RuleBlock& ext) { ext.letterCase = LetterCase::Upper; });
    ASSERT_EQ(previewNewNames(f.grid, pattern, f.commandProgress()), CommandOutcome::Completed);
    f.session.prepare(f.grid.recordCount());
    f.rename(f.inPlace());
    ASSERT_EQ(f.outcomes.back(), CommandOutcome::Completed);
    EXPECT_TRUE(f.session.failures.empty());
    EXPECT_EQ(namesDeepIn(f.t.path(), part, kLevels), QList<QByteArray>{"caf\xE9.TXT"});
    EXPECT_EQ(f.t.entryBytes().last(), QByteArray("top.TXT"));

    f.undo();
    EXPECT_EQ(namesDeepIn(f.t.path(), part, kLevels), QList<QByteArray>{"caf\xE9.txt"});
    EXPECT_EQ(f.t.entryBytes().last(), QByteArray("top.txt"));
}

}  // namespace
