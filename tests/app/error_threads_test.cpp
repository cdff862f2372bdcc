// Errors recorded on several threads at once: each thread's text holds its
// own call-stack lines and its own long parameter values, never another's.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <atomic>
#include <exception>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "app/error.h"
#include "error_fixture.h"

namespace brindle {
namespace {

using ErrorsOnThreads = test::ErrorFixture;

// A value longer than the parameter list takes, so that it goes below the
// call-stack line; it names the thread and the round that passed it.
QString longValue(int thread, int round)
{
    return QStringLiteral("/photos/thread-%1/round-%2/").arg(thread).arg(round) + QString(40, QLatin1Char('x'));
}

void openFile(const QString& path, int round)
{
    const ErrorScope scope("mTest.OpenFile(sPath,nRound)", [&] { return errValues(path, round); });
    raiseError(kErrFileNotFound, QStringLiteral("File not found"), QString(), 7);
}

// The value of a two-line note goes below the line too.
void readAll(const QString& folder, int round)
{
    const QString note = QStringLiteral("first line\r\n") + folder;
    const ErrorScope scope("mTest.ReadAll(sFolder,sNote,nRound)", [&] { return errValues(folder, note, round); });
    openFile(folder + QStringLiteral("a.txt"), round);
}

// The text the error has gathered when it is passed on from readAll.
QString passedOnText(int thread, int round)
{
    try {
        readAll(longValue(thread, round), round);
    } catch (...) {
        try {
            std::rethrow_exception(passedOnError());
        } catch (const AppError& e) {
            return e.description;
        } catch (...) {
            forgetCaughtError();
        }
    }
    return QString();
}

// What the text of thread `thread` in round `round` ends with: its two
// call-stack lines, each followed by the values of its own that did not fit.
QString expectedLines(int thread, int round)
{
    const QString folder = longValue(thread, round);
    const QString r = QString::number(round);
    return test::dashesTo100(QStringLiteral("  Call Stack: mTest.OpenFile(sPath={Text}, nRound=") + r +
                             QStringLiteral(")  at Line 7 ")) +
           QStringLiteral("\r\n"
                          "    Value Of sPath:\r\n"
                          "      '") +
           folder + QStringLiteral("a.txt'\r\n") +
           test::dashesTo100(QStringLiteral("  Call Stack: mTest.ReadAll(sFolder={Text}, sNote={Text}, nRound=") + r +
                             QStringLiteral(") ")) +
           QStringLiteral("\r\n"
                          "    Value Of sFolder:\r\n"
                          "      '") +
           folder +
           QStringLiteral("'\r\n"
                          "    Value Of sNote:\r\n"
                          "      'first line\r\n"
                          "      ") +
           folder + QStringLiteral("'\r\n");
}

TEST_F(ErrorsOnThreads, EachThreadsTextHoldsItsOwnValues)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 3000;
    std::latch start(kThreads);
    std::atomic<int> wrong = 0;
    std::mutex firstWrongLock;
    QString firstWrong;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                const QString text = passedOnText(t, round);
                if (text.startsWith(QStringLiteral("File not found \r\n")) &&
                    text.endsWith(expectedLines(t, round)) &&
                    text.count(QStringLiteral("thread-")) == 3)
                    continue;
                if (wrong++ == 0) {
                    const std::lock_guard lock(firstWrongLock);
                    firstWrong = text;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0) << "first wrong text:\n" << qPrintable(firstWrong);
    EXPECT_TRUE(reports.isEmpty());
}

}  // namespace
}  // namespace brindle
