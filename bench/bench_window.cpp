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
    counter.counterDigitsIndex = 3;
    counter.counterRestartsPerGroup = true;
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

}  // namespace bench
