// Main of the window tests: an offscreen QApplication, so that no test needs a
// display or waits for a human.
#include <QApplication>

#include "support/run_tests.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return brindle::test::runTests<QApplication>(argc, argv);
}
