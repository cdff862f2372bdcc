#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/folder_listing.h"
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
    std::vector<FolderEntry> entries;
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

}  // namespace
