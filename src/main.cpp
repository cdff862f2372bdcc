// Brindle's entry point; start-up proper lives in the app subsystem.
#include <QApplication>

#include "app/widgets/program_setup.h"
#include "app/widgets/startup.h"
#include "mainwindow/widgets/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindle"));
    brindle::installProgramServices();
    brindle::defaultStartupHooks() = brindle::programStartupHooks();
    brindle::MainWindow::installRuleEditorHooks(brindle::MainWindow::defaultHooks());
    const brindle::StartupOutcome started = brindle::Main();
    if (!brindle::keepsRunning(started))
        return 0;
    const int rc = app.exec();
    brindle::releaseInstanceLock();
    return rc;
}
