#include "platform/file_types.h"

#include <QMimeDatabase>

namespace brindle::platform {

QString extensionDescription(const QString& ext)
{
    if (ext.isEmpty())
        return QString();
    static const QMimeDatabase db;
    // A stand-in base name: the database does not match a bare ".jpg" against "*.jpg".
    const QMimeType type = db.mimeTypeForFile(QLatin1Char('x') + ext, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QString();
    return type.comment();
}

}  // namespace brindle::platform
