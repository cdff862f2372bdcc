#include "bench_window.h"

#include "stage_runner.h"

namespace bench {

using namespace brindle;

CommandContext BenchWindow::context()
{
    CommandContext ctx;
    ctx.pump = countingPump();
    ctx.setMode = [this](int m) { mode = m; };
    ctx.panes.setCountText = [this](const QString& t) { countText = t; };
    ctx.panes.setOperationText = [this](const QString& t) { operationText = t; };
    ctx.panes.setProgressRange = [this](int lo, int hi) {
        progressMin = lo;
        progressMax = hi;
    };
    ctx.panes.setProgressValue = [this](int v) { progressValue = v; };
    ctx.panes.progressValue = [this] { return progressValue; };
    ctx.panes.setProgressVisible = [this](bool v) { progressVisible = v; };
    ctx.panes.setCountPaneStyle = [](uint32_t) {};
    return ctx;
}

ArrConstr defaultPattern()
{
    return {newConstrItem(kItemSourceName, QString()), newConstrItem(kItemText, QStringLiteral(".")),
            newConstrItem(kItemExtension, QString())};
}

ArrConstr sevenItemPattern()
{
    ConstrItem name = newConstrItem(kItemSourceName, QString());
    name.File.Case = kCaseLower;
    name.File.ReplaceWhat = QStringLiteral(" ");
    name.File.ReplaceWith = QStringLiteral("_");
    ConstrItem date = newConstrItem(kItemFileDate, QString());  // yyyy-mm-dd
    ConstrItem counter = newConstrItem(kItemCounter, QString());
    counter.CounterStart = 1;
    counter.CounterDigitsIndex = 3;
    counter.CounterResetPerGroup = 1;
    updateDerivedFormats(counter);
    ConstrItem ext = newConstrItem(kItemExtension, QString());
    ext.Ext.Case = kCaseLower;
    return {name,
            newConstrItem(kItemText, QStringLiteral("-")),
            date,
            newConstrItem(kItemText, QStringLiteral("_")),
            counter,
            newConstrItem(kItemText, QStringLiteral(".")),
            ext};
}

}  // namespace bench
