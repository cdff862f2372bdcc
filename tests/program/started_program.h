#pragma once
// What a start-up test leaves behind and must take down again: the main
// window start-up opened (with its report windows) and the single-copy lock.

#include <QApplication>

#include "mainwindow/widgets/main_window.h"
#include "program/startup.h"

namespace brindle::test {

inline void closeStartedProgram()
{
    if (gMainWindow) {
        gMainWindow->setQuitOnClose(false);
        gMainWindow->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    releaseInstanceLock();
}

}  // namespace brindle::test
