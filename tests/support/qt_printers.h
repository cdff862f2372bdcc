#pragma once
// How a failed check prints Qt's text types: as the text, not as the bytes of
// the object. Every test program's sources get this header first (the
// compiler's -include, set on the test support library), so that every
// translation unit prints a QString the same way.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}
