#include "platform/system_error.h"

#include <cstring>

namespace brindle::platform {

QString systemErrorMessage(int code)
{
#if defined(__GLIBC__)
    // strerror() invents "Unknown error N" for codes it does not know; the
    // description table tells the two apart.
    if (::strerrordesc_np(code) == nullptr)
        return {};
    char buffer[512];
    const char* text = ::strerror_r(code, buffer, sizeof buffer);
    QString message = QString::fromLocal8Bit(text);
#else
    char buffer[512] = {};
    if (::strerror_r(code, buffer, sizeof buffer) != 0)
        return {};
    QString message = QString::fromLocal8Bit(buffer);
    if (message.startsWith(QLatin1String("Unknown error")))
        return {};
#endif
    message.remove(QLatin1String("\r\n"));
    message.remove(QChar(0));
    return message;
}

}  // namespace brindle::platform
