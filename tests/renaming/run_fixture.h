#pragma once
// A temp folder with a handful of files, grid rows for them with their new
// names set by hand, and the commands run as the window's handlers run them,
// with what the window would have been told recorded.

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>
#include <unistd.h>

#include "app/command_progress.h"
#include "app/error.h"
#include "app/long_command.h"
#include "app/globals.h"
#include "filelist/file_grid.h"
#include "platform/file_calls.h"
#include "renaming/file_ops.h"
#include "renaming/rename_run.h"
#include "renaming/undo.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"

namespace brindle::test {

struct RunFixture {
    TempDir t;
    FileGrid grid;
    RunSession session;
    FakePrompts prompts;
    std::vector<CommandOutcome> outcomes;  // how every started run or undo ended
    std::vector<std::pair<ReportKind, QString>> reportsShown;
    int progress = 0;
    int pumps = 0;
    std::function<void()> onPump;  // runs at every pump point

    RunFixture() { gCancel = false; }
    explicit RunFixture(const QString& base) : t(base) { gCancel = false; }
    ~RunFixture() { gCancel = false; }

    // The folder rel below the temp folder, ending in the separator.
    QString dir(const QString& rel = QString()) const
    {
        return rel.isEmpty() ? t.path() + QLatin1Char('/') : t.file(rel) + QLatin1Char('/');
    }

    // The identity of the entry at a full path (a link's own); unknown when
    // nothing is there.
    static platform::FileId idOf(const QString& path)
    {
        platform::OpenFolders folders;
        platform::EntryStatus status;
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
        platform::entryStatus(folders, path.left(cut + 1), path.mid(cut + 1), status);
        return status.id;
    }

    // Writes rel/name with content and adds its row with the new name.
    int add(const QString& rel, const QString& name, const QString& newName, const QByteArray& content = {})
    {
        t.write(rel.isEmpty() ? name : rel + QLatin1Char('/') + name, content.isEmpty() ? name.toUtf8() : content);
        return addListed(rel, name, newName);
    }
    // Adds the row of rel/name, which is already there, as a scan lists it.
    int addListed(const QString& rel, const QString& name, const QString& newName)
    {
        const QString folder = dir(rel);
        grid.appendRecord(QFileInfo(folder.chopped(1)).fileName(), folder, name,
                       LocalStamp::fromParts(2015, 3, 12, 9, 5, 7), 1, QStringLiteral("File"), idOf(folder + name));
        const int i = grid.recordCount() - 1;
        grid.recordForEdit(i).newName = newName;
        return i;
    }
    // Rows are in; as a completed preview leaves them.
    void previewed()
    {
        grid.redisplay();
        session.prepare(grid.recordCount());
    }

    CommandProgress commandProgress()
    {
        CommandProgress c;
        c.pump = [this] {
            ++pumps;
            if (onPump)
                onPump();
        };
        c.setValue = [this](int v) { progress = v; };
        c.value = [this] { return progress; };
        return c;
    }
    ShowReport shower()
    {
        return [this](ReportKind k, const QString& caption) { reportsShown.emplace_back(k, caption); };
    }

    RunOptions inPlace() const
    {
        RunOptions o;
        o.sourceFolder = dir();
        return o;
    }
    RunOptions to(OutputMode mode, const QString& outFolder, bool subfolders = false) const
    {
        RunOptions o = inPlace();
        o.outputMode = mode;
        o.outputFolder = outFolder;
        o.subfolders = subfolders;
        return o;
    }

    // As the Rename button runs it: the checks, the run under the handler's
    // error report, then what the user is told.
    void rename(const RunOptions& o) { rename(o, commandProgress()); }
    void rename(const RunOptions& o, const CommandProgress& p)
    try {
        const ErrorScope scope("Form1.bnRename_Click");
        if (!renameCanStart(grid, o))
            return;
        outcomes.push_back(CommandOutcome::Failed);
        outcomes.back() = renameCheckedFiles(grid, o, session, p);
        announceRenameEnd(outcomes.back(), session, shower());
    } catch (...) {
        reportCaughtError();
    }
    // As the Undo button runs it.
    void undo(const ConflictOptions& c = ConflictOptions())
    try {
        const ErrorScope scope("Form1.bnUndo_Click");
        outcomes.push_back(CommandOutcome::Failed);
        outcomes.back() = undoLastRun(grid, session, commandProgress(), c);
        announceUndoEnd(outcomes.back(), session);
    } catch (...) {
        reportCaughtError();
    }

    const FileRow& row(int i) const { return grid.record(i); }

    // Every file below the temp folder as "rel=content", a link as
    // "rel->target" (its target as written), sorted: what is on disk.
    QStringList disk() const
    {
        QStringList out;
        for (const QString& rel : t.files()) {
            const QByteArray path = QFile::encodeName(t.file(rel));
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            out << (n >= 0 ? rel + QStringLiteral("->") + QString::fromUtf8(target, n)
                           : rel + QLatin1Char('=') + QString::fromUtf8(t.read(rel)));
        }
        return out;
    }
};

inline void expectDone(const FileRow& r)
{
    EXPECT_TRUE(r.renamedByLastRun);
    EXPECT_EQ(r.statusText, StatusText::Done);
    EXPECT_EQ(r.statusColor, StatusColor::Green);
}

inline void expectFailed(const FileRow& r)
{
    EXPECT_FALSE(r.renamedByLastRun);
    EXPECT_EQ(r.statusText, StatusText::Failed);
    EXPECT_EQ(r.statusColor, StatusColor::Red);
}

}  // namespace brindle::test
