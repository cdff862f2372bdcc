#pragma once
// Scanning a temp folder as a load does, for the folder scan's tests.

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "filelist/folder_scan.h"
#include "support/temp_dir.h"

namespace brindle::test {

struct Scanned {
    FileGrid grid;
    int32_t found = 0;
    int pumps = 0;
    QStringList countTexts;
};

// Scans `root` + "/" like a load does; `onPump` runs at every pump point.
inline void scan(Scanned& s, const QString& root, ScanOptions opt, std::function<void()> onPump = {})
{
    CommandProgress progress;
    progress.pump = [&] {
        ++s.pumps;
        if (onPump)
            onPump();
    };
    progress.setFileCount = [&](const QString& t) { s.countTexts << t; };
    gCancel = false;
    FolderScan scanner(s.grid, opt, progress);
    const QString folder = root + QLatin1Char('/');
    scanner.scanTree(root.section(QLatin1Char('/'), -1), folder);
    s.found = scanner.filesFound();
    gCancel = false;
}

inline ScanOptions withSubfolders(bool on = true)
{
    ScanOptions o;
    o.subfolders = on;
    return o;
}

inline QStringList names(const FileGrid& g)
{
    QStringList out;
    for (int i = 0; i < g.recordCount(); ++i)
        out << g.record(i).sourceName;
    return out;
}

// Creates `count` empty files named f00000 ... in `folder`, quickly.
inline void makeFiles(const QString& folder, int count)
{
    const QByteArray base = QFile::encodeName(folder) + "/f";
    for (int i = 0; i < count; ++i) {
        const QByteArray name = base + QByteArray::number(i).rightJustified(5, '0');
        const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
}

}  // namespace brindle::test
