// The grid view attached to a long list, sorted and grouped, while preview,
// rename, undo and the check commands change rows: the view's work per batch
// of changes stays with the rows it shows, and those rows show the new texts.

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

#include <fcntl.h>
#include <sys/stat.h>

#include "app/command_progress.h"
#include "app/error.h"
#include "app/globals.h"
#include "filelist/check_marks.h"
#include "filelist/widgets/file_grid_view.h"
#include "naming/preview.h"
#include "renaming/rename_run.h"
#include "renaming/undo.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

constexpr int kFiles = 3000;

// Counts the model positions the view asks for: the tree view asks for every
// cell of every row a change notice covers, so this is the view's work.
class CountingGrid : public FileGrid {
public:
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        ++indexCalls;
        return FileGrid::index(row, column, parent);
    }
    mutable int64_t indexCalls = 0;
};

// Records the New file name text of every row it paints.
class PaintedNames : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == ItemNewName)
            painted[index.internalId()][index.row()] = index.data().toString();
        QStyledItemDelegate::paint(painter, option, index);
    }
    mutable std::map<quintptr, std::map<int, QString>> painted;
};

struct ListFixture {
    test::TempDir t;
    CountingGrid grid;
    FileGridView view;
    PaintedNames* names = new PaintedNames(&view);
    RunSession session;
    int pumps = 0;
    int progressValue = 0;

    ListFixture()
    {
        gCancel = false;
        gRulesChanged = false;
        // Record order is not name order: file i is named after (i * 7919) mod n,
        // so a walk in record order meets rows all over a list sorted by name.
        const QString folders[2] = {t.mkdir(QStringLiteral("a")) + QLatin1Char('/'),
                                    t.mkdir(QStringLiteral("b")) + QLatin1Char('/')};
        for (int i = 0; i < kFiles; ++i) {
            const int f = i % 2;
            const QString name = QStringLiteral("File %1.TXT").arg((i * 7919) % kFiles, 5, 10, QLatin1Char('0'));
            const QString path = t.write(QStringLiteral("%1/%2").arg(f ? "b" : "a", name));
            // Rows carry the identity a scan gives them: a run touches only the file a row means.
            platform::FileId id;
            EXPECT_TRUE(platform::identityAt(AT_FDCWD, QFile::encodeName(path).constData(), false, id));
            grid.appendRecord(f ? QStringLiteral("b") : QStringLiteral("a"), folders[f], name,
                              LocalStamp::fromParts(2020, 1, 2, 3, 4, 5), 1, QStringLiteral("Text"), id);
        }
        grid.redisplay();
        view.setGrid(&grid);
        view.setItemDelegate(names);
        view.setColumnSwitch(ItemPath, false);
        view.resize(1100, 320);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    ~ListFixture() { gCancel = false; }

    CommandProgress progress()
    {
        CommandProgress p;
        p.pump = [this] {
            ++pumps;
            QCoreApplication::processEvents();  // the window paints between batches
        };
        p.setValue = [this](int v) { progressValue = v; };
        p.value = [this] { return progressValue; };
        return p;
    }

    // A click on the "Source file name" header, as the user sorts.
    void sortByNameWithAClick()
    {
        QHeaderView* h = view.header();
        const QPoint at(h->sectionViewportPosition(ItemSourceName) + h->sectionSize(ItemSourceName) / 2,
                        h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_EQ(grid.sortColumn(), int(ItemSourceName));
    }

    void scrollToMiddle()
    {
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
        QCoreApplication::processEvents();
    }

    int rowsOnScreen() const
    {
        return view.viewport()->height() / std::max(1, view.sizeHintForRow(0)) + 2;
    }

    // Runs a command that changes rows, then lets the view paint. Returns how
    // many model positions the view asked for per batch of changes.
    double indexCallsPerBatch(const std::function<void()>& command)
    {
        QCoreApplication::processEvents();
        names->painted.clear();
        pumps = 0;
        grid.indexCalls = 0;
        command();
        QCoreApplication::processEvents();
        return double(grid.indexCalls) / double(pumps + 1);
    }

    // Every record row on screen was painted with its current New file name
    // after the command; returns the rows checked.
    int expectScreenShowsNewNames()
    {
        int seen = 0;
        const int rowHeight = std::max(1, view.sizeHintForRow(0));
        for (int y = rowHeight / 2; y < view.viewport()->height(); y += rowHeight) {
            const QModelIndex at = view.indexAt(QPoint(view.columnViewportPosition(ItemNewName) + 5, y));
            const int rec = grid.recordAt(at);
            if (rec < 0)
                continue;
            const auto& column = names->painted[at.internalId()];
            const auto painted = column.find(at.row());
            EXPECT_TRUE(painted != column.end()) << "row " << rec << " not repainted";
            if (painted != column.end()) {
                EXPECT_EQ(painted->second.toStdString(), grid.record(rec).newName.toStdString()) << "row " << rec;
            }
            ++seen;
        }
        return seen;
    }
};

Pattern lowerCasedExtensionWithSuffix()
{
    PatternItem ext = newPatternItem(PatternItemType::Extension, QString());
    ext.extensionRules.letterCase = LetterCase::Lower;
    return {newPatternItem(PatternItemType::SourceName, QString()), newPatternItem(PatternItemType::Text, QStringLiteral("-n")),
            newPatternItem(PatternItemType::Text, QStringLiteral(".")), ext};
}

void runEveryCommand(ListFixture& f)
{
    // The view's own work per batch: the cells of the rows on screen, a few
    // times over (the notice, the repaint), never the rows in between.
    const double bound = 6.0 * f.rowsOnScreen() * int(ItemCount);
    Pattern pattern = lowerCasedExtensionWithSuffix();
    const auto preview = [&] {
        ASSERT_EQ(previewNewNames(f.grid, pattern, f.progress()), CommandOutcome::Completed);
    };
    EXPECT_LT(f.indexCallsPerBatch(preview), bound) << "preview";
    EXPECT_GT(f.expectScreenShowsNewNames(), 5);
    EXPECT_TRUE(f.grid.record(0).newName.endsWith(QStringLiteral("-n.txt")));

    RunOptions inPlace;
    inPlace.sourceFolder = f.t.path() + QLatin1Char('/');
    f.session.prepare(f.grid.recordCount());
    const auto rename = [&] {
        ASSERT_TRUE(renameCanStart(f.grid, inPlace));
        ASSERT_EQ(renameCheckedFiles(f.grid, inPlace, f.session, f.progress()), CommandOutcome::Completed);
    };
    EXPECT_LT(f.indexCallsPerBatch(rename), bound) << "rename";
    EXPECT_GT(f.expectScreenShowsNewNames(), 5);
    EXPECT_TRUE(f.t.exists(QStringLiteral("a/") + f.grid.record(0).newName));
    EXPECT_EQ(f.grid.record(kFiles - 1).statusText, StatusText::Done);

    const auto undo = [&] {
        ASSERT_EQ(undoLastRun(f.grid, f.session, f.progress(), ConflictOptions()), CommandOutcome::Completed);
    };
    EXPECT_LT(f.indexCallsPerBatch(undo), bound) << "undo";
    EXPECT_GT(f.expectScreenShowsNewNames(), 5);
    EXPECT_TRUE(f.t.exists(QStringLiteral("a/") + f.grid.record(0).sourceName));
    EXPECT_EQ(f.grid.record(kFiles - 1).statusText, StatusText::Waiting);

    // The check commands change every row in one batch.
    const auto uncheck = [&] { uncheckAll(f.grid, {}); };
    EXPECT_LT(f.indexCallsPerBatch(uncheck), bound) << "uncheck all";
    const auto invert = [&] { invertCheckMarks(f.grid, {}); };
    EXPECT_LT(f.indexCallsPerBatch(invert), bound) << "invert";
    EXPECT_TRUE(f.grid.record(kFiles / 2).checked);
}

TEST(FileGridViewUpdatesTest, SortedListRepaintsOnlyTheRowsOnScreen)
{
    ListFixture f;
    f.sortByNameWithAClick();
    f.scrollToMiddle();
    runEveryCommand(f);
}

TEST(FileGridViewUpdatesTest, GroupedAndSortedListRepaintsOnlyTheRowsOnScreen)
{
    ListFixture f;
    f.view.setGroupingIndex(1);  // Path
    ASSERT_EQ(f.grid.grouping(), GroupBy::Path);
    f.sortByNameWithAClick();
    f.scrollToMiddle();
    runEveryCommand(f);
}

TEST(FileGridViewUpdatesTest, ChangeOfARowOnScreenIsPaintedAndOneOffScreenCostsNoRowWork)
{
    ListFixture f;
    f.sortByNameWithAClick();
    f.scrollToMiddle();
    const int shownRecord = f.grid.recordAt(f.view.indexAt(QPoint(5, f.view.viewport()->height() / 2)));
    ASSERT_GE(shownRecord, 0);
    const int hiddenRecord = f.grid.displayRow(0).record;  // the first row, scrolled away
    QCoreApplication::processEvents();

    f.names->painted.clear();
    f.grid.indexCalls = 0;
    f.grid.recordForEdit(hiddenRecord).newName = QStringLiteral("far away");
    f.grid.noteChanged(hiddenRecord);
    f.grid.flushChanges();
    QCoreApplication::processEvents();
    EXPECT_LE(f.grid.indexCalls, 2);  // where the screen begins and ends, no row of the notice
    EXPECT_TRUE(f.names->painted.empty());

    f.grid.recordForEdit(shownRecord).newName = QStringLiteral("right here");
    f.grid.noteChanged(shownRecord);
    f.grid.flushChanges();
    QCoreApplication::processEvents();
    EXPECT_GT(f.grid.indexCalls, 0);
    const QModelIndex shown = f.grid.indexOfRecord(shownRecord, ItemNewName);
    EXPECT_EQ(f.names->painted[shown.internalId()][shown.row()], QStringLiteral("right here"));
}

}  // namespace
