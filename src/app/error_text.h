#pragma once
// The pieces of the error text: the header that starts it at the origin, the
// line with the system's message, and one call-stack line per handler with
// the parameter values. Used by recordHandlerLine; tests call them directly.

#include <QDateTime>
#include <QString>

#include <cstdint>

#include "app/error.h"

namespace brindle {

// The fixed label of header line 4 that names the object-error base.
inline const QString kObjectErrorBaseLabel = QStringLiteral("OBJECT_ERROR_BASE(&H80040000)");

// One value as the parameter list shows it.
QString formatValue(const ErrValue& value);

// The parameter list "name=value, name=value" from the comma-separated names
// and the values. A value whose text is longer than 40 characters or holds a
// line break shows as {Text}; its text goes to the pending value block, which
// this call empties first.
QString formatParameterList(const QString& names, const ErrValues& values);
// The pending value block left by this thread's last formatParameterList;
// emptied by the call.
QString takePendingValues();

// The six header lines, every line ended by CR LF. For a number of 262144 or
// more the relative numbers leave the 32-bit range: filling stops at that
// token and the tokens from there on stay as written in the template.
QString errorHeader(const QString& methodName, int32_t number, const QString& source,
                    const QString& description);
// "  API Error: (code) message"; "" for the codes 0 and 203, which mean none.
QString apiErrorLine(int32_t lastSystemError);
// "  Call Stack: name(list)  at Line n " padded with "-" to 100 characters.
QString callStackLine(const QString& procedureName, const QString& paramList, int32_t line);

// The header's time: month/day/yy hh:mm:ss with the user's separators.
QString errorHeaderTime(const QDateTime& when);

}  // namespace brindle
