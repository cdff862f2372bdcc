// Provisional implementation of the error convention: the guard mechanics work;
// the exact report text is completed in its own change.
#include "app/error.h"

#include <cerrno>
#include <cstdio>
#include <new>

namespace brindle {

AppError::AppError(int32_t n, QString d, QString s)
    : number(n), source(std::move(s)), description(std::move(d)) {}

const char* AppError::what() const noexcept
{
    what_ = description.toUtf8();
    return what_.constData();
}

void raiseError(int32_t number, const QString& description, const QString& source, int32_t line)
{
    AppError e(number, description, source);
    e.line = line;
    e.lastDllError = errno;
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

static AppError currentFromException()
{
    try {
        throw;
    } catch (const AppError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return AppError(ERR_OUT_OF_MEMORY, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        return AppError(ERR_INVALID_CALL, QString::fromUtf8(e.what()));
    } catch (...) {
        return AppError();
    }
}

void ErrPreserve()
{
    AppError cur = currentFromException();
    SavedError& s = savedError();
    if (cur.number == 0 || s.preserved)
        return;
    s.number = cur.number;
    s.description = cur.description;
    s.source = cur.source;
    s.helpFile = cur.helpFile;
    s.helpContext = QString::number(cur.helpContext);
    s.line = cur.line;
    s.lastDllError = cur.lastDllError;
    s.preserved = true;
}

void ErrRestore() {}
bool ErrIsApp() { return savedError().number >= ERR_APP_FIRST && savedError().number <= ERR_APP_LAST; }
bool ErrIsPropagated() { return savedError().source == kErrOriginSource; }
QString ErrText() { return savedError().text; }
void ErrAppendLine(const QString& line)
{
    if (!ErrIsApp())
        savedError().text += line + QStringLiteral("\r\n");
}

QString ErrorIn(const QString& signature, const ErrValues&, int flags)
{
    SavedError& s = savedError();
    if (!ErrIsPropagated())
        s.text = s.description + QStringLiteral(" \r\n");
    ErrAppendLine(QStringLiteral("  Call Stack: ") + signature);
    s.source = kErrOriginSource;
    s.description = s.text;
    s.preserved = false;
    if (flags & ERRIN_RAISE) {
        AppError e(s.number, s.description, s.source);
        throw e;
    }
    return s.text;
}

static ErrorSink& sink()
{
    static ErrorSink s;
    return s;
}
void setErrorSink(ErrorSink s) { sink() = std::move(s); }

void ErrShow()
{
    if (ErrIsApp())
        return;
    if (sink())
        sink()(ErrText());
    else
        std::fputs(ErrText().toLocal8Bit().constData(), stderr);
}

ErrorHeaderFacts& errorHeaderFacts()
{
    static ErrorHeaderFacts f;
    return f;
}

}  // namespace brindle
