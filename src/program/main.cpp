// Brindle's entry point; start-up proper lives beside it in startup.cpp.
#include <QApplication>

#include "app/widgets/error_window.h"
#include "mainwindow/widgets/main_window.h"
#include "program/program_setup.h"
#include "program/startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindle"));
    // Every window shows the icon, and the desktop ties the windows to the
    // installed entry brindle.desktop.
    QApplication::setWindowIcon(brindle::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("brindle"));
    brindle::installProgramServices();
    brindle::defaultStartupHooks() = brindle::programStartupHooks();
    const brindle::StartupOutcome started = brindle::startProgram();
    if (!brindle::keepsRunning(started)) {
        // A start stopped by an error leaves its error window open; the
        // program ends when the user closes it.
        if (started == brindle::StartupOutcome::Failed && brindle::openErrorWindowCount() > 0)
            app.exec();
        brindle::releaseInstanceLock();
        return 0;
    }
    const int exitCode = app.exec();
    brindle::releaseInstanceLock();
    return exitCode;
}
