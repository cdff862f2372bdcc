#include "platform/names.h"

#include <cerrno>
#include <cstdint>

namespace brindle::platform {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool isEscape(char16_t c) { return c >= kFirstEscape && c <= kLastEscape; }

// Whether text[i] stands for a byte: an escape that is not the second half of
// a pair (U+10080 is D800 DC80, a character like any other).
bool escapedAt(QStringView text, qsizetype i)
{
    return isEscape(text[i].unicode()) && !(i > 0 && text[i - 1].isHighSurrogate());
}

// The code point of the UTF-8 sequence at bytes[i..], advancing i; -1 when the
// sequence is not valid UTF-8 (cut short, overlong, a surrogate, past U+10FFFF).
int32_t nextCodePoint(const unsigned char* bytes, size_t length, size_t& i)
{
    const unsigned char lead = bytes[i];
    int more = 0;
    int32_t cp = 0;
    int32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        return -1;
    }
    if (length - i - 1 < size_t(more))
        return -1;
    for (int k = 1; k <= more; ++k) {
        const unsigned char c = bytes[i + size_t(k)];
        if ((c & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    i += size_t(more) + 1;
    return cp;
}

// Windows-1252 at 0x80-0x9F, where Latin-1 has only control characters. The
// five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D; 0x81 also
// leads many Shift-JIS characters) have no character there: 0 marks them,
// and they keep the escapes that stand for them.
constexpr char16_t kNoWestern = 0;
constexpr char16_t kWestern80[32] = {
    0x20AC, kNoWestern, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, kNoWestern, 0x017D, kNoWestern, kNoWestern, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNoWestern, 0x017E, 0x0178,
};

}  // namespace

Qt::CaseSensitivity nameCaseSensitivity()
{
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

bool namesEqual(const QString& a, const QString& b)
{
    return a.compare(b, nameCaseSensitivity()) == 0;
}

QString decodeName(const char* bytes, size_t length)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    size_t ascii = 0;
    while (ascii < length && b[ascii] < 0x80)
        ++ascii;
    if (ascii == length)
        return QString::fromLatin1(bytes, static_cast<qsizetype>(length));
    // Decoded here rather than by the library, which drops a leading
    // byte-order mark and turns bad bytes into U+FFFD, for good.
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    qsizetype n = 0;
    for (size_t i = 0; i < ascii; ++i)
        out[n++] = b[i];
    for (size_t i = ascii; i < length;) {
        if (b[i] < 0x80) {
            out[n++] = b[i++];
            continue;
        }
        const int32_t cp = nextCodePoint(b, length, i);
        if (cp < 0) {
            out[n++] = char16_t(kEscapeBase + b[i++]);
        } else if (cp >= 0x10000) {
            out[n++] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out[n++] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out[n++] = char16_t(cp);
        }
    }
    text.truncate(n);
    return text;
}

QString decodeName(const QByteArray& bytes)
{
    return decodeName(bytes.constData(), size_t(bytes.size()));
}

bool encodeName(QStringView text, QByteArray& out)
{
    const char16_t* s = text.utf16();
    const qsizetype size = text.size();
    out.resize(size);
    char* o = out.data();
    qsizetype i = 0;
    for (; i < size && s[i] < 0x80 && s[i] != 0; ++i)
        o[i] = char(s[i]);
    if (i == size)
        return true;
    // At most three bytes per UTF-16 unit (a pair of two gives four).
    out.resize(i + 3 * (size - i));
    o = out.data();
    qsizetype n = i;
    for (; i < size; ++i) {
        const char16_t c = s[i];
        if (c == 0) {
            errno = EINVAL;
            return false;
        }
        if (c < 0x80) {
            o[n++] = char(c);
        } else if (c < 0x800) {
            o[n++] = char(0xC0 | (c >> 6));
            o[n++] = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(s[i + 1])) {
            const char32_t cp = QChar::surrogateToUcs4(c, s[i + 1]);
            ++i;
            o[n++] = char(0xF0 | (cp >> 18));
            o[n++] = char(0x80 | ((cp >> 12) & 0x3F));
            o[n++] = char(0x80 | ((cp >> 6) & 0x3F));
            o[n++] = char(0x80 | (cp & 0x3F));
        } else if (isEscape(c)) {
            o[n++] = char(c - kEscapeBase);
        } else if (QChar::isSurrogate(c)) {
            errno = EINVAL;
            return false;
        } else {
            o[n++] = char(0xE0 | (c >> 12));
            o[n++] = char(0x80 | ((c >> 6) & 0x3F));
            o[n++] = char(0x80 | (c & 0x3F));
        }
    }
    out.truncate(n);
    return true;
}

bool holdsRawBytes(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (escapedAt(text, i))
            return true;
    }
    return false;
}

QString displayName(const QString& text)
{
    if (!holdsRawBytes(text))
        return text;
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString shown;
    shown.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!escapedAt(text, i)) {
            shown += text[i];
            continue;
        }
        const unsigned byte = text[i].unicode() - kEscapeBase;
        shown += QLatin1String("\\x");
        shown += QLatin1Char(kHex[byte >> 4]);
        shown += QLatin1Char(kHex[byte & 0xF]);
    }
    return shown;
}

QString rawBytesAsWestern(const QString& text)
{
    if (!holdsRawBytes(text))
        return text;
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!escapedAt(text, i))
            continue;
        const unsigned byte = text[i].unicode() - kEscapeBase;
        const char16_t western = byte < 0xA0 ? kWestern80[byte - 0x80] : char16_t(byte);
        if (western != kNoWestern)
            out[i] = QChar(western);
    }
    return out;
}

}  // namespace brindle::platform
