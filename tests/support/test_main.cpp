// Main of the engine and platform tests: no window system, so a
// QCoreApplication is all they get.
#include <QCoreApplication>

#include "support/run_tests.h"

int main(int argc, char** argv) { return brindle::test::runTests<QCoreApplication>(argc, argv); }
