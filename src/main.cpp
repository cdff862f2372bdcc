// Brindle's entry point; start-up proper lives in the app subsystem.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brindle"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Brindle"));
    w.show();
    return app.exec();
}
