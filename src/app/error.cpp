#include "app/error.h"

#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>

#include "app/error_text.h"
#include "app/prompts.h"

namespace brindle {

AppError::AppError(int32_t n, QString d, QString s)
    : number(n), source(std::move(s)), description(std::move(d)) {}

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
    const int lastError = errno;
    AppError e(number, description, source.isEmpty() ? programTitle() : source);
    e.line = line;
    e.lastDllError = lastError;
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
    static SavedError s;
    return s;
}

namespace {

const QString kLostDescription =
    QStringLiteral("ErrorIn: Error information was lost. "
                   "To fix: call ErrPreserve before doing anything in error handler.");

// The error as ErrRestore rebuilt it: what ErrorIn passes on.
AppError& restoredError()
{
    static AppError e;
    return e;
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
        return AppError(ERR_OUT_OF_MEMORY, QStringLiteral("Out of memory"), programTitle());
    } catch (const std::out_of_range& e) {
        return AppError(ERR_SUBSCRIPT,
                        QStringLiteral("Subscript out of range: ") + QString::fromLocal8Bit(e.what()),
                        programTitle());
    } catch (const std::system_error& e) {
        AppError out(ERR_INTERNAL, QStringLiteral("Internal error: ") + QString::fromLocal8Bit(e.what()),
                     programTitle());
        out.lastDllError = e.code().value();
        return out;
    } catch (const std::exception& e) {
        return AppError(ERR_INTERNAL, QStringLiteral("Internal error: ") + QString::fromLocal8Bit(e.what()),
                        programTitle());
    } catch (...) {
        return AppError(ERR_INTERNAL, QStringLiteral("Internal error: unknown exception"), programTitle());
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
    s.lastDllError = e.lastDllError;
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
        const QString api = apiErrorLine(s.lastDllError);
        if (!api.isEmpty())
            ErrAppendLine(api);
    } catch (...) {
    }
}

void appendCallStack(const QString& methodName, const QString& paramNames, const ErrValues& values)
{
    QString list;
    try {
        list = FormatParams(paramNames, values);
    } catch (...) {
        list.clear();
        takePendingValues();
    }
    try {
        ErrAppendLine(callStackLine(methodName, list, savedError().line));
    } catch (...) {
    }
    const QString block = takePendingValues();
    if (!block.isEmpty())
        ErrAppendLine(block);
}

}  // namespace

void ErrPreserve() { preserve(currentError()); }

void ErrRestore()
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

bool ErrIsApp()
{
    const int32_t n = savedError().number;
    return n >= ERR_APP_FIRST && n <= ERR_APP_LAST;
}

bool ErrIsPropagated() { return savedError().source == kErrOriginSource; }

QString ErrText()
{
    const SavedError& s = savedError();
    if (!s.text.isEmpty())
        return s.text;
    if (ErrIsPropagated())
        return currentError().description;
    return {};
}

void ErrAppendLine(const QString& line)
{
    if (!ErrIsApp())
        savedError().text += line + QStringLiteral("\r\n");
}

QString ErrorIn(const QString& signature, const ErrValues& values, int flags)
{
    SavedError& s = savedError();
    AppError current = currentError();
    if (current.number == 0 && !s.preserved) {
        current.number = ERR_GENERAL;
        current.description = kLostDescription;
    }
    preserve(current);

    QString result;
    if (ErrIsApp()) {
        s.text.clear();
    } else if (flags & ERRIN_LOG) {
        QString name;
        QString params;
        splitSignature(signature, name, params);
        if (ErrIsPropagated())
            s.text = s.description;  // carries the text built further in
        else
            startText(name);
        appendCallStack(name, params, values);
        s.source = kErrOriginSource;
        s.description = s.text;
        result = s.text;
    }

    ErrRestore();
    s.preserved = false;
    if (flags & ERRIN_RAISE)
        throw AppError(restoredError());
    return result;
}

namespace {

ErrorSink& sink()
{
    static ErrorSink s;
    return s;
}

void writeToStandardError(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace

void setErrorSink(ErrorSink s) { sink() = std::move(s); }

void ErrShow()
{
    if (ErrIsApp())
        return;
    const QString text = ErrText();
    if (sink()) {
        try {
            sink()(text);
            return;
        } catch (...) {
            // The sink failed: the text must still reach someone.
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
