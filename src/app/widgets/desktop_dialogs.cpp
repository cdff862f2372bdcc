#include "app/widgets/desktop_dialogs.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/names.h"

namespace brindle {

QString WidgetDesktop::browseForFolder(const QString& startFolder)
{
    // Without a start folder the dialog opens at the root, the counterpart of
    // the list of drives.
    const QString start = startFolder.isEmpty() ? platform::kRoot : startFolder;
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                             QStringLiteral("Browse for folder or disk"), start,
                                             QFileDialog::ShowDirsOnly);
}

void installWidgetDesktop()
{
    static WidgetDesktop desktop;
    platform::setDesktopServices(&desktop);
}

}  // namespace brindle
