#pragma once
// File-name rules of this platform, decided in one place.

#include <QChar>
#include <QString>

namespace brindle::platform {

// The character that separates path parts, and the file-system root.
inline constexpr QChar kPathSeparator = QLatin1Char('/');
inline const QString kRoot = QStringLiteral("/");

// Whether two file names denote the same name on this platform's file systems:
// exact on Linux, ignoring case on Windows. Every "same name?" test goes here.
Qt::CaseSensitivity nameCaseSensitivity();
bool namesEqual(const QString& a, const QString& b);

}  // namespace brindle::platform
