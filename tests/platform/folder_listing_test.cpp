#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/names.h"
#include "support/temp_dir.h"

using brindle::platform::FolderEntry;
using brindle::platform::FolderReader;

namespace {

// Every entry of `path` with its details, the usable ones only, in chunks of
// `chunk` names.
std::vector<FolderEntry> listed(const QString& path, size_t chunk = 3)
{
    FolderReader reader(path, true);
    if (!reader.isOpen())
        throw std::runtime_error("cannot open " + path.toStdString());
    brindle::platform::FolderEntries entries;
    while (reader.readNames(chunk, entries) == chunk) {
    }
    reader.readDetails(entries, 0, entries.size());
    std::vector<FolderEntry> usable;
    for (FolderEntry& e : entries) {
        if (e.usable)
            usable.push_back(std::move(e));
    }
    return usable;
}

const FolderEntry& entryNamed(const std::vector<FolderEntry>& entries, const QString& name)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const FolderEntry& e) { return e.name == name; });
    if (it == entries.end())
        throw std::runtime_error("not listed: " + name.toStdString());
    return *it;
}

// A later rename moves the directory entry, so the identity kept for it must be
// the entry's own: shared by hard links, and a link's own rather than its target's.
TEST(ListFolder, KeepsTheIdentityOfEachEntryItself)
{
    brindle::test::TempDir dir;
    dir.write(QStringLiteral("a.txt"), "12345");
    dir.write(QStringLiteral("other.txt"));
    ASSERT_EQ(::link(QFile::encodeName(dir.file(QStringLiteral("a.txt"))).constData(),
                     QFile::encodeName(dir.file(QStringLiteral("b.txt"))).constData()), 0);
    ASSERT_EQ(::symlink("a.txt", QFile::encodeName(dir.file(QStringLiteral("link.txt"))).constData()), 0);

    const std::vector<FolderEntry> entries = listed(dir.path());
    ASSERT_EQ(entries.size(), 4u);
    const FolderEntry& a = entryNamed(entries, QStringLiteral("a.txt"));
    const FolderEntry& b = entryNamed(entries, QStringLiteral("b.txt"));
    const FolderEntry& link = entryNamed(entries, QStringLiteral("link.txt"));
    const FolderEntry& other = entryNamed(entries, QStringLiteral("other.txt"));
    EXPECT_TRUE(a.entryId.known());
    EXPECT_EQ(a.entryId, b.entryId);
    EXPECT_NE(a.entryId, other.entryId);
    EXPECT_NE(link.entryId, a.entryId);
    // The link still counts as the file it leads to for everything the grid shows.
    EXPECT_FALSE(link.isFolder);
    EXPECT_EQ(link.size, 5);
}

// Every name is listed, as text that encodes back to exactly its bytes: valid
// UTF-8 as its characters, every other byte as the lone surrogate standing for it.
TEST(DecodeName, KeepsEveryNameAndItsBytes)
{
    struct Case {
        QByteArray bytes;
        bool valid;
    };
    const Case cases[] = {
        {"plain.txt", true},
        {"\xC3\x9C" "bersicht.xlsx", true},          // two bytes
        {"\xE5\x86\x99\xE7\x9C\x9F.png", true},   // three bytes
        {"\xF0\x9F\x98\x80 smile", true},          // four bytes, beyond the first plane
        {"\xF0\x90\x82\x80", true},                // U+10080: its second half looks like an escaped byte
        {"\xEF\xBB\xBF" "bom first", true},          // a byte-order mark is a character of the name
        {"\xEF\xBF\xBE", true},                      // a noncharacter is still text
        {"\xF4\x8F\xBF\xBF", true},                 // the last code point
        {"bad\xFF.txt", false},
        {"caf\xE9.txt", false},                        // Latin-1
        {"\x83\x65\x83\x58\x83\x67.txt", false},  // Shift-JIS
        {"\xC0\xAF", false},                          // overlong "/"
        {"\xE0\x80\xAF", false},                     // overlong, three bytes
        {"\xED\xA0\x80", false},                     // a surrogate
        {"\xED\xB2\x80", false},                     // the UTF-8 form of an escape itself
        {"\xF4\x90\x80\x80", false},                // past U+10FFFF
        {"cut \xE5\x86", false},                      // cut short
        {"\x80 lone", false},                          // a continuation byte alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString text = brindle::platform::decodeName(c.bytes);
        EXPECT_EQ(brindle::platform::holdsRawBytes(text), !c.valid);
        QByteArray back;
        ASSERT_TRUE(brindle::platform::encodeName(text, back));
        EXPECT_EQ(back, c.bytes);
        if (c.valid) {
            EXPECT_EQ(text.toUtf8(), c.bytes);
        }
    }
}

// Names come in chunks; a short last chunk says the folder is done.
TEST(ListFolder, ReadsNamesInChunksAndLeavesOutWhatIsNotAFileOrFolder)
{
    brindle::test::TempDir dir;
    for (int i = 0; i < 10; ++i)
        dir.write(QStringLiteral("f%1").arg(i));
    dir.mkdir(QStringLiteral(".git"));
    dir.mkdir(QStringLiteral("sub"));
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dir.file(QStringLiteral("dangling"))).constData()), 0);
    FolderReader reader(dir.path(), true);
    ASSERT_TRUE(reader.isOpen());
    brindle::platform::FolderEntries entries;
    // 10 files, 2 folders, a link, "." and "..": 15 entries.
    EXPECT_EQ(reader.readNames(6, entries), 6u);
    EXPECT_EQ(reader.readNames(6, entries), 6u);
    EXPECT_EQ(reader.readNames(6, entries), 3u);
    EXPECT_EQ(reader.readNames(6, entries), 0u);
    reader.readDetails(entries, 0, entries.size());
    int files = 0;
    int folders = 0;
    for (const FolderEntry& e : entries) {
        if (!e.usable)
            continue;
        EXPECT_NE(e.name, QStringLiteral(".git"));
        EXPECT_NE(e.name, QStringLiteral("dangling"));
        (e.isFolder ? folders : files)++;
    }
    EXPECT_EQ(files, 10);
    EXPECT_EQ(folders, 1);
    EXPECT_FALSE(FolderReader(dir.file(QStringLiteral("missing")), true).isOpen());
}

}  // namespace
