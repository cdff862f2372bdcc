#pragma once
// What the desktop calls a kind of file.

#include <QString>

namespace brindle::platform {

// The desktop's description of files with the extension `ext` (with its dot, as
// ".jpg"), judged by the extension alone; "" when the desktop knows none.
QString extensionDescription(const QString& ext);

}  // namespace brindle::platform
