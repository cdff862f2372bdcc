#pragma once
// The program's error convention.
//
// A run-time error travels as an exception: an AppError, or any other the
// program meets. Every procedure that has a handler opens with an ErrorScope:
// when an error leaves the procedure, the scope records one call-stack line
// (the procedure's signature and the values of its parameters). Event
// handlers, the top of every call path, catch every error; their catch block
// calls reportCaughtError(), which writes the lines the error gathered into
// the error text, reports it through reportError() and ends the error there,
// so that no exception ever leaves a Qt slot and the program keeps running:
//
//     void MainWindow::onPreviewClicked()
//     try {
//         const ErrorScope scope("Form1.bnPreview_Click");
//         previewFiles();
//     } catch (...) {
//         reportCaughtError();
//     }
//
// Any other catch block drops the error with forgetCaughtError(), passes it on
// with `throw;` before running anything that could fail, or, when it runs
// something first or keeps the error to throw it later (on this thread or
// another), takes it as passedOnError().
//
// Signatures are "Module.Procedure(Param1,Param2)", or "Module.Procedure" for a
// procedure without parameters.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <utility>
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
// earlier call left there and records nothing about this error. A raise
// starts a new error: call-stack lines left by an error that was dropped
// never show in its report.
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

// The saved error (module state of the convention, one for each thread).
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
// Records the handler's line for the current error; with kErrPassOn throws the
// (restored) error on.
QString recordHandlerLine(const QString& signature, const ErrValues& values, int flags);
// The same for `current`, the error as the handler meets it; never passes it on.
QString recordHandlerLine(const AppError& current, const QString& signature, const ErrValues& values, int flags);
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

// Inside a catch block of an event handler: writes the call-stack lines the
// caught error gathered on its way into the error text, as each of those
// handlers records its own, reports the text through reportError() and ends
// the error. Never throws: reporting must never take the program down.
void reportCaughtError() noexcept;
// Inside a catch block that drops the error: forgets the call-stack lines it
// gathered, so that they never show in a later report.
void forgetCaughtError() noexcept;
// Inside a catch block: the caught error as the handlers it left pass it on,
// to be thrown again later, here or on another thread. With call-stack lines
// gathered, an AppError with the error's number whose description carries the
// text so far (source kErrOriginSource); without any, the caught exception
// itself.
std::exception_ptr passedOnError();

// The parameter values for a handler's line. A failure to read them must not
// replace the error being handled: the list then shows as "()".
template <class Values>
ErrValues errReadValues(Values& values) noexcept
{
    try {
        return values();
    } catch (...) {
        forgetCaughtError();
        return ErrValues{};
    }
}

// The values of a procedure without parameters.
struct NoErrValues {
    ErrValues operator()() const { return {}; }
};

// What an ErrorScope calls: the depth of exceptions in flight on entry, and
// the line it records when an error leaves the procedure.
int enterErrorScope() noexcept;
void leaveErrorScope(const char* signature, ErrValues values) noexcept;

// The handler of a procedure, declared where the part it guards begins (the
// first statement of the body, as a rule):
//     const ErrorScope scope("Module.Proc(a,b)", [&] { return errValues(a, b); });
// When an error leaves the procedure, the scope records the signature and the
// current values of the parameters (read only then) as the procedure's
// call-stack line; the error itself passes on unchanged. The values may be
// left out for a procedure without parameters. A signature given as bytes
// built at run time is kept by the scope; a pointer must outlive it.
template <class Values = NoErrValues>
class ErrorScope {
public:
    explicit ErrorScope(const char* signature, Values values = {})
        : signature_(signature), values_(std::move(values)), depth_(enterErrorScope())
    {
    }
    explicit ErrorScope(QByteArray signature, Values values = {})
        : built_(std::move(signature)), signature_(built_.constData()), values_(std::move(values)),
          depth_(enterErrorScope())
    {
    }
    ~ErrorScope()
    {
        if (std::uncaught_exceptions() > depth_)
            leaveErrorScope(signature_, errReadValues(values_));
    }
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;

private:
    QByteArray built_;
    const char* signature_;
    Values values_;
    int depth_;
};

}  // namespace brindle
