#include "app/error_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <cmath>
#include <iterator>

#include "app/drives.h"
#include "app/error.h"
#include "app/globals.h"
#include "app/messages.h"
#include "app/path_helpers.h"
#include "app/prompts.h"
#include "app/version_settings.h"

namespace brindle {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kRetryPauseMs = 200;
constexpr int kRetryForMs = 1000;

QString executableFilePath() { return QCoreApplication::applicationFilePath(); }

QString trueOrFalse(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The shortest decimal text of a number with the user's decimal separator.
QString ordinaryNumberText(double v)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(v, 'g', 15);
}

// Writes one line and its CR LF in one write; false when the system took
// less than all of it (a full disk).
bool writeLine(QFile& file, const QString& line)
{
    const QByteArray bytes = (line + kCrLf).toUtf8();
    return file.write(bytes) == bytes.size();
}

bool writeReportLines(const QString& errorText, const QString& fileName)
{
    ErrorReportFacts& facts = errorReportFacts();
    const QString folder = errorReportFolder();
    // The documents folder itself may be missing on a fresh account: make
    // the whole path, not only its last level.
    if (!folderExists(folder) && !QDir().mkpath(folder))
        return false;
    const QString path = fileName.contains(QLatin1Char('/')) ? fileName : folder + QLatin1Char('/') + fileName;
    const bool isNew = !fileExists(path);
    QFile file(path);
    if (!openForAppendWithRetry(file))
        return false;
    // Each size text is worked out just before its line, so a failure ends
    // the report at that line and keeps those before it.
    const QString programFolder = facts.programFolder();
    const std::function<QString()> lines[] = {
        [&] { return errorText; },
        [&] { return QStringLiteral("Program path: ") + programFolder; },
        [&] { return QStringLiteral("Error report path: ") + folder; },
        [&] { return QStringLiteral("Free space (Program): ") + freeSpaceText(programFolder); },
        [&] { return QStringLiteral("Free space (Error): ") + freeSpaceText(folder); },
        [&] { return QStringLiteral("File name : ") + facts.executableName(); },
        [&] { return QStringLiteral("File size : ") + executableSizeText(true); },
        [&] { return QStringLiteral("Manifest: ") + trueOrFalse(gManifestPresent); },
        [&] { return kRuntimeLineLabel + trueOrFalse(gRuntimePresent); },
        [&] { return systemLine(facts.systemVersion()) + kCrLf + kCrLf; },
    };
    if (isNew && !(writeLine(file, msgSendReportFile) && writeLine(file, QStringLiteral(" "))))
        return false;
    for (const auto& line : lines) {
        if (!writeLine(file, line()))
            return false;
    }
    return true;
}

}  // namespace

ErrorReportFacts& errorReportFacts()
{
    static ErrorReportFacts facts = [] {
        ErrorReportFacts f;
        f.documentsFolder = [] { return specialFolder(0, kFolderDocuments); };
        f.programFolder = [] { return programFolder(); };
        f.executableName = [] { return QFileInfo(executableFilePath()).completeBaseName(); };
        f.executableSize = [] {
            const QFileInfo exe(executableFilePath());
            return exe.isFile() ? int64_t(exe.size()) : int64_t(0);
        };
        f.freeBytes = [](const QString& path) { return platform::volumeFreeBytes(path); };
        f.systemVersion = [] { return platform::systemVersion(); };
        f.steadyMilliseconds = [] {
            static QElapsedTimer clock;
            if (!clock.isValid())
                clock.start();
            return int64_t(clock.elapsed());
        };
        f.pause = [](int ms) { QThread::msleep(ulong(ms)); };
        return f;
    }();
    return facts;
}

QString errorReportFolder()
{
    return errorReportFacts().documentsFolder() + QLatin1Char('/') + programTitle();
}

bool openForAppendWithRetry(QFile& file)
{
    const ErrorReportFacts& facts = errorReportFacts();
    const int64_t start = facts.steadyMilliseconds();
    for (;;) {
        // Unbuffered: every line is one write, so a full disk stops the
        // report at the line it hit.
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return true;
        facts.pause(kRetryPauseMs);
        if (facts.steadyMilliseconds() - start > kRetryForMs)
            return false;
    }
}

bool writeErrorReport(const QString& errorText, const QString& fileName)
{
    if (errorText.isEmpty())
        return true;
    // A size text that fails records its own handler line; the error being
    // reported must come out of the report as it went in.
    const SavedError reported = savedError();
    bool written = false;
    try {
        written = writeReportLines(errorText, fileName);
    } catch (...) {
        forgetCaughtError();
        written = false;
    }
    savedError() = reported;
    return written;
}

QString sizeInBytes(int64_t bytes)
{
    const ErrorScope scope("mCommon.SizeCorrectView(Size,NumberMode)", [&] { return errValues(double(bytes), 1); });
    return QLocale().toString(qlonglong(bytes)).trimmed() + QLatin1Char(' ') + msgBytes;
}

QString roundedSize(int64_t bytes)
{
    const ErrorScope scope("mCommon.RoundEx(num)", [&] { return errValues(double(bytes)); });
    // The table goes on past GB, so that 1000 GB and more still name a unit.
    const QString* const units[] = {&msgBytes, &msgKB, &msgMB, &msgGB, &msgTB, &msgPB, &msgEB};
    constexpr int lastLevel = int(std::size(units)) - 1;
    double num = double(bytes);
    QString text = QString::number(bytes);
    int level = 0;
    while (text.size() > 3 && level < lastLevel) {
        num /= 1024.0;
        text = QString::number(qlonglong(std::trunc(num)));
        ++level;
    }
    // With the nudge an exact quotient keeps its zeros: 2 shows as 2.00.
    num += 0.0000001;
    if (text.size() == 3)
        text = ordinaryNumberText(num).left(3);
    else if (text.size() == 2 || text.size() == 1)
        text = ordinaryNumberText(num).left(4);
    return text + QLatin1Char(' ') + *units[level];
}

QString sizeText(int64_t bytes, bool withBytes)
{
    if (bytes < 1000)
        return sizeInBytes(bytes);
    QString text = roundedSize(bytes);
    if (withBytes)
        text += QStringLiteral(" (") + sizeInBytes(bytes) + QLatin1Char(')');
    return text;
}

QString freeSpaceText(const QString& path)
{
    const ErrorScope scope("mCommon.GetFreeSpace(pPath)", [&] { return errValues(path); });
    return sizeText(errorReportFacts().freeBytes(path), true);
}

QString executableSizeText(bool withBytes)
{
    const ErrorScope scope("mCommon.GetFileExeSize(Full)", [&] { return errValues(withBytes); });
    return sizeText(errorReportFacts().executableSize(), withBytes);
}

QString systemLine(const platform::SystemVersion& v)
{
    return QStringLiteral("OS: ") + v.name + QLatin1Char(' ') + v.version + QStringLiteral(" build ") + v.build +
           QStringLiteral(" (") + v.architecture + QLatin1Char(')');
}

}  // namespace brindle
