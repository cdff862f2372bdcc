#pragma once
// The program's error convention.
//
// A run-time error travels as an AppError exception. Every procedure that has a
// handler wraps its body in errGuard(): when an error passes through, the guard
// records one call-stack line (the procedure's signature and the values of its
// parameters) in the shared error text and passes the error on. Event handlers,
// the top of every call path, use eventGuard() instead: it records its line,
// reports the whole text through reportError() and swallows the error, so that no
// exception ever leaves a Qt slot and the program keeps running.
//
// Signatures are "Module.Procedure(Param1,Param2)", or "Module.Procedure" for a
// procedure without parameters.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

namespace brindle {

inline constexpr int kErrPassOn = 1;
inline constexpr int kErrLogLine = 2;
inline constexpr int32_t kErrGeneral = static_cast<int32_t>(0x8004144E);
inline constexpr int32_t kErrAppFirst = static_cast<int32_t>(0x80041065);
inline constexpr int32_t kErrAppLast = static_cast<int32_t>(0x8004144D);
inline const QString kErrOriginSource = QStringLiteral("HuntERR.ErrorIn");

// Error numbers the program raises itself (the classic run-time numbers, so
// that the report reads the same whatever raised it).
inline constexpr int32_t kErrInvalidCall = 5;
inline constexpr int32_t kErrOverflow = 6;
inline constexpr int32_t kErrOutOfMemory = 7;
inline constexpr int32_t kErrSubscriptOutOfRange = 9;
inline constexpr int32_t kErrDivisionByZero = 11;
inline constexpr int32_t kErrTypeMismatch = 13;
inline constexpr int32_t kErrInternal = 51;  // also any C++ exception that is not an AppError
inline constexpr int32_t kErrFileNotFound = 53;
inline constexpr int32_t kErrPathNotFound = 76;
inline constexpr int32_t kErrInvalidPropertyValue = 380;

// The error in flight. A caught exception of another kind becomes the current
// error as: std::bad_alloc 7, std::out_of_range 9, any other std::exception
// 51 (a std::system_error also gives its code as lastSystemError), anything else
// 51; the description carries what() after a short label.
class AppError : public std::exception {
public:
    AppError() = default;
    AppError(int32_t number, QString description, QString source = {});

    int32_t number = 0;
    QString source;
    QString description;
    QString helpFile;
    int32_t helpContext = 0;
    int32_t line = 0;          // failing source line, 0 when unknown
    int32_t lastSystemError = 0;  // the system error of the call that failed; 0 when none did

    const char* what() const noexcept override;

private:
    mutable QByteArray what_;
};

// Raises an AppError; an empty source names the program ("Brindle"). `line`
// is the failing source line when the caller gives one (__LINE__); an error
// passed on by a handler carries line 0, so only the origin's call-stack line
// shows "at Line". The error names no system error: errno is whatever some
// earlier call left there and records nothing about this error.
[[noreturn]] void raiseError(int32_t number, const QString& description,
                             const QString& source = {}, int32_t line = 0);
// The same for an error that a system call's failure raises: `systemError`
// is the errno that call returned, taken right after it, and the report
// names it.
[[noreturn]] void raiseSystemError(int32_t number, const QString& description, int systemError,
                                   const QString& source = {}, int32_t line = 0);

// A parameter value as the call-stack line shows it.
struct ErrEmpty {};                      // never assigned  -> {Empty}
struct ErrNull {};                       // null            -> {Null}
struct ErrMissing {};                    // absent optional -> ""
struct ErrArray {};                      // any array       -> {Array}
struct ErrObject { QString className; }; // object          -> {ClassName}
using ErrValue = std::variant<ErrEmpty, ErrNull, ErrMissing, ErrArray, ErrObject, bool,
                              int64_t, double, QString, QDateTime>;

// Helpers to build values from ordinary C++ types.
ErrValue errValue(const QString& s);
ErrValue errValue(const char* s);
ErrValue errValue(bool b);
ErrValue errValue(int v);
ErrValue errValue(long v);
ErrValue errValue(long long v);
ErrValue errValue(unsigned v);
ErrValue errValue(unsigned long v);
ErrValue errValue(unsigned long long v);
ErrValue errValue(double v);
ErrValue errValue(const QDateTime& d);
ErrValue errValue(const ErrValue& v);
template <class T>
ErrValue errValue(const std::vector<T>&) { return ErrArray{}; }

using ErrValues = std::vector<ErrValue>;
template <class... Ts>
ErrValues errValues(const Ts&... vs) { return ErrValues{errValue(vs)...}; }

// The saved error (module state of the convention).
struct SavedError {
    int32_t number = 0;
    QString source;
    QString description;
    int32_t line = 0;
    QString helpFile;
    QString helpContext = QStringLiteral("0");
    QString text;   // the error text being built, lines ended by CR LF
    int32_t lastSystemError = 0;
    bool preserved = false;
};
SavedError& savedError();

// Must be called inside a catch block: the caught exception is the current
// error. Outside one there is no current error (number 0).
void preserveCurrentError();
void restoreSavedError();
bool isApplicationError();
bool isPassedOnError();
QString errorText();
void appendErrorLine(const QString& line);
// Records the handler's line; with kErrPassOn throws the (restored) error on.
QString recordHandlerLine(const QString& signature, const ErrValues& values, int flags);
// Reports the recorded text through the error sink; nothing for an error of
// the application range. A sink that fails sends the text to standard error.
void reportError();

// Writes the text to standard error as it is (it ends with its own line end).
void writeToStandardError(const QString& text);

// Where reportError sends the text. The windows install the real one; until then
// the text goes to standard error so that nothing is silently dropped.
using ErrorSink = std::function<void(const QString& text)>;
void setErrorSink(ErrorSink sink);

// Machine facts printed in the report header; replaceable so tests are exact.
// An empty appName stands for the executable's name without extension, an
// empty version for the built version ("3.0.0").
struct ErrorHeaderFacts {
    std::function<QDateTime()> now;
    std::function<QString()> computerName;
    QString appName;
    QString version;
    QString dataAccessVersion = QStringLiteral("?");
};
ErrorHeaderFacts& errorHeaderFacts();

// The parameter values for a handler's line. A failure to read them must not
// replace the error being handled: the list then shows as "()".
template <class Values>
ErrValues errReadValues(Values& values) noexcept
{
    try {
        return values();
    } catch (...) {
        return ErrValues{};
    }
}

// The handler of an ordinary procedure: records the signature and the current
// values of the parameters (read only when an error passes) and passes it on.
template <class Body, class Values>
decltype(auto) errGuard(const char* signature, Values&& values, Body&& body)
{
    try {
        return body();
    } catch (...) {
        preserveCurrentError();
        recordHandlerLine(QString::fromUtf8(signature), errReadValues(values), kErrLogLine | kErrPassOn);
        throw;  // not reached: recordHandlerLine raises
    }
}
template <class Body>
decltype(auto) errGuard(const char* signature, Body&& body)
{
    return errGuard(signature, [] { return ErrValues{}; }, std::forward<Body>(body));
}

// The handler of an event: records, reports and swallows. Returns false when an
// error was reported.
template <class Body, class Values>
bool eventGuard(const char* signature, Values&& values, Body&& body) noexcept
{
    try {
        body();
        return true;
    } catch (...) {
        try {
            preserveCurrentError();
            recordHandlerLine(QString::fromUtf8(signature), errReadValues(values), kErrLogLine);
            reportError();
        } catch (...) {
            // Reporting must never take the program down.
        }
        return false;
    }
}
template <class Body>
bool eventGuard(const char* signature, Body&& body) noexcept
{
    return eventGuard(signature, [] { return ErrValues{}; }, std::forward<Body>(body));
}

}  // namespace brindle
