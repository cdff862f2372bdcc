#include "bench_window.h"

#include "stage_runner.h"

namespace bench {

using namespace brindle;

CommandProgress BenchWindow::progress()
{
    CommandProgress p;
    p.pump = countingPump();
    p.setFileCount = [this](const QString& t) { countText = t; };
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
