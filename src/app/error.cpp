#include "app/error.h"

#include <QSysInfo>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "app/error_text.h"
#include "app/prompts.h"

namespace brindle {

AppError::AppError(int32_t number, QString description, QString source)
    : number(number), source(std::move(source)), description(std::move(description)) {}

const char* AppError::what() const noexcept
{
    try {
        what_ = description.toUtf8();
        return what_.constData();
    } catch (...) {
        return "AppError";
    }
}

void raiseError(int32_t number, const QString& description, const QString& source, int32_t line)
{
    raiseSystemError(number, description, 0, source, line);
}

void raiseSystemError(int32_t number, const QString& description, int systemError, const QString& source,
                      int32_t line)
{
    forgetCaughtError();
    AppError e(number, description, source.isEmpty() ? programTitle() : source);
    e.line = line;
    e.lastSystemError = systemError;
    throw e;
}

ErrValue errValue(const QString& s) { return s; }
ErrValue errValue(const char* s) { return QString::fromUtf8(s); }
ErrValue errValue(bool b) { return b; }
ErrValue errValue(int v) { return int64_t(v); }
ErrValue errValue(long v) { return int64_t(v); }
ErrValue errValue(long long v) { return int64_t(v); }
ErrValue errValue(unsigned v) { return int64_t(v); }
ErrValue errValue(unsigned long v) { return int64_t(v); }
ErrValue errValue(unsigned long long v) { return int64_t(v); }
ErrValue errValue(double v) { return v; }
ErrValue errValue(const QDateTime& d) { return d; }
ErrValue errValue(const ErrValue& v) { return v; }

SavedError& savedError()
{
    static thread_local SavedError s;
    return s;
}

namespace {

const QString kLostDescription =
    QStringLiteral("ErrorIn: Error information was lost. "
                   "To fix: call ErrPreserve before doing anything in error handler.");

// The error as restoreSavedError rebuilt it: what recordHandlerLine passes on.
AppError& restoredError()
{
    static thread_local AppError e;
    return e;
}

// A call-stack line recorded while an error left a procedure, waiting for
// the catch block that ends the error or passes it on.
struct PendingLine {
    QByteArray signature;
    ErrValues values;
    int depth = 0;  // exceptions in flight while it was recorded: its own and any it was thrown under
};

// This thread's pending lines, innermost first. The lines of a caught error
// are those recorded deeper than the exceptions still in flight in its catch
// block: any others belong to an error its handling runs under.
thread_local std::vector<PendingLine> tPendingLines;

void dropLinesDeeperThan(int depth) noexcept
{
    std::erase_if(tPendingLines, [depth](const PendingLine& l) { return l.depth > depth; });
}

// The lines of the error caught where this is called, taken off the list.
std::vector<PendingLine> takeCaughtLines()
{
    const int depth = std::uncaught_exceptions();
    std::vector<PendingLine> caught;
    for (PendingLine& l : tPendingLines) {
        if (l.depth > depth)
            caught.push_back(std::move(l));
    }
    dropLinesDeeperThan(depth);
    return caught;
}

// The current error: the exception being handled, or none (number 0) outside
// a catch block. Exceptions that are not ours get numbers of the same family
// as the program's own, so the report reads alike:
//   std::bad_alloc          7  Out of memory
//   std::out_of_range       9  Subscript out of range: what()
//   other std::exception   51  Internal error: what()   (std::system_error also
//                               gives its code as the last system error)
//   anything else          51  Internal error: unknown exception
AppError currentError()
{
    const std::exception_ptr p = std::current_exception();
    if (!p)
        return AppError();
    try {
        std::rethrow_exception(p);
    } catch (const AppError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return AppError(kErrOutOfMemory, QStringLiteral("Out of memory"), programTitle());
    } catch (const std::out_of_range& e) {
        return AppError(kErrSubscriptOutOfRange,
                        QStringLiteral("Subscript out of range: ") + QString::fromLocal8Bit(e.what()),
                        programTitle());
    } catch (const std::system_error& e) {
        AppError out(kErrInternal, QStringLiteral("Internal error: ") + QString::fromLocal8Bit(e.what()),
                     programTitle());
        out.lastSystemError = e.code().value();
        return out;
    } catch (const std::exception& e) {
        return AppError(kErrInternal, QStringLiteral("Internal error: ") + QString::fromLocal8Bit(e.what()),
                        programTitle());
    } catch (...) {
        return AppError(kErrInternal, QStringLiteral("Internal error: unknown exception"), programTitle());
    }
}

void preserve(const AppError& e)
{
    SavedError& s = savedError();
    if (e.number == 0 || s.preserved)
        return;
    s.number = e.number;
    s.description = e.description;
    s.source = e.source;
    s.helpFile = e.helpFile;
    s.helpContext = QString::number(e.helpContext);
    s.line = e.line;
    s.lastSystemError = e.lastSystemError;
    s.preserved = true;
}

// Splits "Module.Proc(a,b)" into "Module.Proc" and "a,b".
void splitSignature(const QString& signature, QString& name, QString& params)
{
    const qsizetype open = signature.indexOf(QLatin1Char('('));
    if (open < 0) {
        name = signature;
        params.clear();
        return;
    }
    name = signature.left(open);
    params = signature.mid(open + 1);
    params.chop(1);
}

// Header and system line of the origin. Each piece that fails is left out.
void startText(const QString& methodName)
{
    SavedError& s = savedError();
    s.text.clear();
    try {
        s.text = errorHeader(methodName, s.number, s.source, s.description);
    } catch (...) {
    }
    try {
        const QString api = apiErrorLine(s.lastSystemError);
        if (!api.isEmpty())
            appendErrorLine(api);
    } catch (...) {
    }
}

void appendCallStack(const QString& methodName, const QString& paramNames, const ErrValues& values)
{
    QString list;
    try {
        list = formatParameterList(paramNames, values);
    } catch (...) {
        list.clear();
        takePendingValues();
    }
    try {
        appendErrorLine(callStackLine(methodName, list, savedError().line));
    } catch (...) {
    }
    const QString block = takePendingValues();
    if (!block.isEmpty())
        appendErrorLine(block);
}

}  // namespace

void preserveCurrentError() { preserve(currentError()); }

void restoreSavedError()
{
    const SavedError& s = savedError();
    if (!s.preserved)
        return;
    AppError e(s.number, s.description, s.source);
    if (!s.helpContext.isEmpty())
        e.helpContext = s.helpContext.toInt();
    e.helpFile = s.helpFile;
    restoredError() = e;
}

bool isApplicationError()
{
    const int32_t n = savedError().number;
    return n >= kErrAppFirst && n <= kErrAppLast;
}

bool isPassedOnError() { return savedError().source == kErrOriginSource; }

QString errorText()
{
    const SavedError& s = savedError();
    if (!s.text.isEmpty())
        return s.text;
    if (isPassedOnError())
        return currentError().description;
    return {};
}

void appendErrorLine(const QString& line)
{
    if (!isApplicationError())
        savedError().text += line + QStringLiteral("\r\n");
}

QString recordHandlerLine(const AppError& caught, const QString& signature, const ErrValues& values, int flags)
{
    SavedError& s = savedError();
    AppError current = caught;
    if (current.number == 0 && !s.preserved) {
        current.number = kErrGeneral;
        current.description = kLostDescription;
    }
    preserve(current);

    QString result;
    if (isApplicationError()) {
        s.text.clear();
    } else if (flags & kErrLogLine) {
        QString name;
        QString params;
        splitSignature(signature, name, params);
        if (isPassedOnError())
            s.text = s.description;  // carries the text built further in
        else
            startText(name);
        appendCallStack(name, params, values);
        s.source = kErrOriginSource;
        s.description = s.text;
        result = s.text;
    }

    restoreSavedError();
    s.preserved = false;
    return result;
}

QString recordHandlerLine(const QString& signature, const ErrValues& values, int flags)
{
    const QString result = recordHandlerLine(currentError(), signature, values, flags & ~kErrPassOn);
    if (flags & kErrPassOn)
        throw AppError(restoredError());
    return result;
}

namespace {

// Records the lines of the caught error, innermost first, as the handlers
// they come from each recorded their own: the first meets the caught error,
// each later one the error the one before passed on.
void recordCaughtLines(const std::vector<PendingLine>& lines)
{
    AppError current = currentError();
    if (lines.empty()) {
        // No scope recorded a line (none opened the try block): the text is
        // still this error's own, with a line that names no procedure.
        recordHandlerLine(current, QString(), {}, kErrLogLine);
        return;
    }
    for (const PendingLine& l : lines) {
        recordHandlerLine(current, QString::fromUtf8(l.signature), l.values, kErrLogLine);
        current = restoredError();
    }
}

}  // namespace

int enterErrorScope() noexcept
{
    const int depth = std::uncaught_exceptions();
    // Entered with no error in flight and none being handled: lines still
    // pending belong to an error some catch block dropped without forgetting.
    if (depth == 0 && !tPendingLines.empty() && !std::current_exception())
        tPendingLines.clear();
    return depth;
}

void leaveErrorScope(const char* signature, ErrValues values) noexcept
{
    try {
        const int depth = std::uncaught_exceptions();
        dropLinesDeeperThan(depth);  // of errors thrown and caught while this one was in flight
        tPendingLines.push_back(PendingLine{QByteArray(signature), std::move(values), depth});
    } catch (...) {
        // Out of memory: the report goes without this line.
    }
}

void reportCaughtError() noexcept
{
    try {
        recordCaughtLines(takeCaughtLines());
        reportError();
    } catch (...) {
        forgetCaughtError();  // reporting must never take the program down
    }
}

void forgetCaughtError() noexcept { dropLinesDeeperThan(std::uncaught_exceptions()); }

std::exception_ptr passedOnError()
{
    const std::vector<PendingLine> lines = takeCaughtLines();
    if (lines.empty())
        return std::current_exception();
    recordCaughtLines(lines);
    return std::make_exception_ptr(AppError(restoredError()));
}

namespace {

ErrorSink& sink()
{
    static ErrorSink s;
    return s;
}

}  // namespace

void writeToStandardError(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void setErrorSink(ErrorSink s) { sink() = std::move(s); }

void reportError()
{
    if (isApplicationError())
        return;
    const QString text = errorText();
    if (sink()) {
        try {
            sink()(text);
            return;
        } catch (...) {
            // The sink failed: the text must still reach someone.
            forgetCaughtError();
        }
    }
    writeToStandardError(text);
}

ErrorHeaderFacts& errorHeaderFacts()
{
    static ErrorHeaderFacts f = [] {
        ErrorHeaderFacts d;
        d.now = [] { return QDateTime::currentDateTime(); };
        d.computerName = [] { return QSysInfo::machineHostName(); };
        return d;  // appName and version empty: worked out when a header is built
    }();
    return f;
}

}  // namespace brindle
