#include "stage_runner.h"

#include <QCoreApplication>

#include <exception>

#include "app/error.h"

namespace bench {

namespace {
int64_t gPumpCalls = 0;
}

brindle::EventPump countingPump()
{
    return [] {
        ++gPumpCalls;
        QCoreApplication::processEvents();
    };
}

int64_t pumpCount() { return gPumpCalls; }

StageResult timeStage(const QString& name, const QString& tree, const QString& floorName, int64_t files,
                      const std::function<bool(StageResult&)>& body,
                      const std::function<QString()>& verify)
{
    StageResult s;
    s.name = name;
    s.tree = tree;
    s.floorName = floorName;
    s.available = true;
    s.files = files;
    std::fprintf(stderr, "  %s (%s)...\n", qPrintable(name), qPrintable(tree));
    brindle::gCancel = false;
    resetPeak();
    const int64_t pumpsBefore = gPumpCalls;
    Stopwatch clock;
    try {
        s.completed = body(s);
    } catch (const brindle::AppError& e) {
        s.completed = false;
        s.note = QStringLiteral("error %1: %2").arg(e.number).arg(e.description);
    } catch (const std::exception& e) {
        s.completed = false;
        s.note = QString::fromLocal8Bit(e.what());
    }
    s.seconds = clock.seconds();
    s.cpuSeconds = clock.cpuSeconds();
    s.pumps = gPumpCalls - pumpsBefore;
    s.peakBytes = peakBytes();
    if (!s.completed && s.note.isEmpty())
        s.note = QStringLiteral("stopped early");
    if (s.completed && verify) {
        const QString wrong = verify();
        if (!wrong.isEmpty()) {
            s.completed = false;
            s.note = QStringLiteral("wrong result: ") + wrong;
        }
    }
    return s;
}

StageResult unavailableStage(const QString& name, const QString& tree, const QString& why)
{
    StageResult s;
    s.name = name;
    s.tree = tree;
    s.note = why;
    return s;
}

}  // namespace bench
