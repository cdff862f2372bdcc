/*
 * Keeps the state the main window holds while commands run, and drives the grid as the window's
 * controls do. For its lifetime, BenchWindow installs its prompts and an error sink that collects
 * error texts, and progress() returns a CommandProgress whose callbacks write into its pane
 * fields. Sorting and grouping go through the real view when attachView() has been called, and
 * straight to the grid otherwise. Each action ends with settle(), so pending layout and painting
 * run before a stage's clock stops. The four pattern builders give the patterns the stages preview
 * with and the checks reproduce.
 */
#include "bench_window.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <cstdio>

#include "app/error.h"
#include "stage_runner.h"

namespace bench {

using namespace brindle;

void clickHeading(FileGridView& view, int column)
{
    QHeaderView* heading = view.header();
    // The point is the middle of the section in viewport coordinates, so a scrolled heading is
    // still hit; a section at 300 with width 120 in a 30-pixel heading is clicked at (360, 15).
    const QPointF at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                     heading->height() / 2);
    const QPointF global = heading->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers each event synchronously, so the sort has run by the time the release
    // returns.
    QCoreApplication::sendEvent(heading->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(heading->viewport(), &release);
    // A missed click is only reported here; the sort stage's own check then fails on the sort
    // column.
    if (heading->sortIndicatorSection() != column)
        std::fprintf(stderr, "the click on heading %d missed it: the list was not sorted\n", column);
}

BenchWindow::BenchWindow()
{
    // The window's prompts and error reports are global hooks; the destructor clears both, so
    // nothing calls into the prompts or the errors list after they are destroyed.
    setPrompts(&prompts);
    setErrorSink([this](const QString& text) { errors << text; });
}

BenchWindow::~BenchWindow()
{
    setPrompts(nullptr);
    setErrorSink({});
}

CommandProgress BenchWindow::progress()
{
    CommandProgress p;
    p.pump = countingPump();
    p.setFileCount = [this](const QString& t) { countText = t; };
    // Each start resets the range to 0..total and shows the pane; nothing here hides it again.
    p.start = [this](const QString& operation, int total) {
        operationText = operation;
        progressVisible = true;
        progressMin = 0;
        progressMax = total;
    };
    p.setValue = [this](int v) { progressValue = v; };
    p.value = [this] { return progressValue; };
    return p;
}

void BenchWindow::attachView()
{
    // Each call builds a new view, and any earlier one is destroyed when this pointer is replaced.
    view = std::make_unique<FileGridView>();
    view->setGrid(grid.get());
    // A fixed size makes every run lay out and paint the same number of rows.
    view->resize(1200, 700);
    view->show();
    settle();
}

void BenchWindow::sortByName()
{
    if (view)
        clickHeading(*view, ItemSourceName);
    else
        grid->sort(ItemSourceName, Qt::AscendingOrder);
    settle();
}

void BenchWindow::groupByPath()
{
    if (view)
        view->setGroupingIndex(1);
    else
        grid->setGrouping(GroupBy::Path);
    settle();
}

// This processes only the events already queued, once, without waiting for more.
void BenchWindow::settle() { QCoreApplication::processEvents(); }

Pattern defaultPattern()
{
    return {newPatternItem(PatternItemType::SourceName, QString()),
            newPatternItem(PatternItemType::Text, QStringLiteral(".")),
            newPatternItem(PatternItemType::Extension, QString())};
}

Pattern sevenItemPattern()
{
    PatternItem name = newPatternItem(PatternItemType::SourceName, QString());
    name.sourceNameRules.letterCase = LetterCase::Lower;
    name.sourceNameRules.replaceWhat = QStringLiteral(" ");
    name.sourceNameRules.replaceWith = QStringLiteral("_");
    PatternItem date = newPatternItem(PatternItemType::FileDate, QString());  // yyyy-mm-dd
    PatternItem counter = newPatternItem(PatternItemType::Counter, QString());
    counter.counterStart = 1;
    // Together with counterStart, this gives the four-digit counter that fourDigits() in
    // checks.cpp reproduces.
    counter.counterDigitsIndex = 3;
    counter.counterRestartsPerGroup = true;
    // This is called after the counter's fields are set, so the formats derived from them match
    // the new start and width.
    updateDerivedFormats(counter);
    PatternItem ext = newPatternItem(PatternItemType::Extension, QString());
    ext.extensionRules.letterCase = LetterCase::Lower;
    return {name,
            newPatternItem(PatternItemType::Text, QStringLiteral("-")),
            date,
            newPatternItem(PatternItemType::Text, QStringLiteral("_")),
            counter,
            newPatternItem(PatternItemType::Text, QStringLiteral(".")),
            ext};
}

Pattern lowerExtensionPattern()
{
    PatternItem ext = newPatternItem(PatternItemType::Extension, QString());
    ext.extensionRules.letterCase = LetterCase::Lower;
    return {newPatternItem(PatternItemType::SourceName, QString()), newPatternItem(PatternItemType::Text, QStringLiteral(".")),
            ext};
}

Pattern counterPrefixPattern()
{
    PatternItem counter = newPatternItem(PatternItemType::Counter, QString());
    counter.counterStart = 1;
    counter.counterDigitsIndex = 3;
    updateDerivedFormats(counter);
    return {counter, newPatternItem(PatternItemType::Text, QStringLiteral("_")),
            newPatternItem(PatternItemType::SourceName, QString()), newPatternItem(PatternItemType::Text, QStringLiteral(".")),
            newPatternItem(PatternItemType::Extension, QString())};
}

}  // namespace bench
