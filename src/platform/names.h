#pragma once
// File-name rules of this platform, decided in one place.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <cstddef>

namespace brindle::platform {

// The character that separates path parts, and the file-system root.
inline constexpr QChar kPathSeparator = QLatin1Char('/');
inline const QString kRoot = QStringLiteral("/");

// Whether two file names denote the same name on this platform's file systems:
// exact on Linux, ignoring case on Windows. Every "same name?" test goes here.
Qt::CaseSensitivity nameCaseSensitivity();
bool namesEqual(const QString& a, const QString& b);

// Names and paths are bytes on Linux; the program holds them as text. Bytes
// that are valid UTF-8 become their characters; every other byte (0x80-0xFF)
// becomes the lone surrogate U+DC80-U+DCFF that stands for it, and turns back
// into that very byte when encoded, so any name read from disk reaches the
// system calls unchanged. Every platform call converts through this pair.
QString decodeName(const char* bytes, size_t length);
QString decodeName(const QByteArray& bytes);
// False, with errno EINVAL, for text the file system cannot take: a NUL, or a
// lone surrogate that stands for no byte (which no listed name holds).
bool encodeName(QStringView text, QByteArray& out);

// Whether the text holds a byte that is not valid UTF-8 (a lone U+DC80-U+DCFF).
bool holdsRawBytes(QStringView text);
// Such bytes as "\xNN" for reading; text without them comes back unchanged.
// For showing only: the result names another file.
QString displayName(const QString& text);
// Such bytes as the characters they stand for in the Western (Windows-1252)
// code page, where most names of that kind come from. The five bytes it
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stay as the escapes that
// stand for them, so they turn back into the same bytes when encoded. Every
// byte reads as one character of its own, which no other byte reads as, and
// the result is as long as the text.
QString rawBytesAsWestern(const QString& text);

}  // namespace brindle::platform
