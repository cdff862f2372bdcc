// Brindle's entry point; start-up proper lives in the app subsystem.
#include <QApplication>

#include "app/widgets/startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindle"));
    const brindle::StartupOutcome started = brindle::Main();
    if (!brindle::keepsRunning(started))
        return 0;
    const int rc = app.exec();
    brindle::releaseInstanceLock();
    return rc;
}
