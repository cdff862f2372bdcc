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

Pattern defaultPattern()
{
    return {newPatternItem(kItemSourceName, QString()), newPatternItem(kItemText, QStringLiteral(".")),
            newPatternItem(kItemExtension, QString())};
}

Pattern sevenItemPattern()
{
    PatternItem name = newPatternItem(kItemSourceName, QString());
    name.sourceNameRules.letterCase = kCaseLower;
    name.sourceNameRules.replaceWhat = QStringLiteral(" ");
    name.sourceNameRules.replaceWith = QStringLiteral("_");
    PatternItem date = newPatternItem(kItemFileDate, QString());  // yyyy-mm-dd
    PatternItem counter = newPatternItem(kItemCounter, QString());
    counter.counterStart = 1;
    counter.counterDigitsIndex = 3;
    counter.counterRestartsPerGroup = true;
    updateDerivedFormats(counter);
    PatternItem ext = newPatternItem(kItemExtension, QString());
    ext.extensionRules.letterCase = kCaseLower;
    return {name,
            newPatternItem(kItemText, QStringLiteral("-")),
            date,
            newPatternItem(kItemText, QStringLiteral("_")),
            counter,
            newPatternItem(kItemText, QStringLiteral(".")),
            ext};
}

}  // namespace bench
