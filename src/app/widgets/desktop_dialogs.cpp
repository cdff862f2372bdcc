#include "app/widgets/desktop_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace brindle {

QString WidgetDesktop::browseForFolder(const QString& startFolder)
{
    // Without a start folder the dialog opens at the user's home folder,
    // where the user's own folders are, rather than at the root.
    const QString start = startFolder.isEmpty() ? QDir::homePath() : startFolder;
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
