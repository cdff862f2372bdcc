#include "platform/names.h"

namespace brindle::platform {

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

}  // namespace brindle::platform
