#pragma once
// Windows on a real desktop: an X server with a window manager, started by
// tests/desktop/run_on_desktop around this program. Every test skips, with
// the reason, where no such desktop could be started.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace brindle::test {

// Skips the calling test unless it runs on an X server with a window manager.
#define SKIP_WITHOUT_DESKTOP()                                                                         \
    do {                                                                                              \
        if (qEnvironmentVariableIsSet("BRINDLE_DESKTOP_UNAVAILABLE"))                                 \
            GTEST_SKIP() << "no desktop: " << qgetenv("BRINDLE_DESKTOP_UNAVAILABLE").toStdString();    \
        if (QGuiApplication::platformName() != QLatin1String("xcb"))                                  \
            GTEST_SKIP() << "not on an X server: run this program through tests/desktop/run_on_desktop"; \
    } while (false)

// The screen's size as the desktop was started with it.
inline QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

// Waits until the window manager has framed the shown window: it is exposed
// and its title bar is known. False when that never happens.
inline bool waitFramed(QWidget* window)
{
    return QTest::qWaitFor(
        [window] {
            const QWindow* handle = window->windowHandle();
            return handle && handle->isExposed() && handle->frameMargins().top() > 0;
        },
        5000);
}

// The window's outer frame on the screen, as the window manager has it now.
inline QRect frameOf(const QWidget* window)
{
    return window->windowHandle() ? window->windowHandle()->frameGeometry() : window->frameGeometry();
}

// Waits until the window's frame has stayed where it is for a while: the
// window manager places, frames and moves a new window in several steps.
inline void waitSettled(QWidget* window)
{
    QRect last = frameOf(window);
    int quiet = 0;
    for (int i = 0; i < 100 && quiet < 6; ++i) {
        QTest::qWait(25);
        const QRect now = frameOf(window);
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

// Shows the window and waits until the window manager has framed and placed it.
inline void showFramed(QWidget* window)
{
    window->show();
    EXPECT_TRUE(waitFramed(window)) << "the window manager never framed " << window->objectName().toStdString();
    waitSettled(window);
}

// The contrast ratio of two colours as the accessibility guidelines define it
// (1 to 21; text needs at least 4.5).
inline double relativeLuminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
inline double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A palette of a dark desktop, as a dark theme gives it: light text on dark
// backgrounds, a light link colour.
inline QPalette darkDesktopPalette()
{
    QPalette p;
    const QColor window(0x32, 0x32, 0x32), base(0x24, 0x24, 0x24), text(0xee, 0xee, 0xee);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x6f, 0xc9));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9));
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Dark, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

}  // namespace brindle::test

// Points, sizes and rectangles as a reader wants to see them in a failure.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}
