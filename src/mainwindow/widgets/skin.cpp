#include "mainwindow/widgets/skin.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <optional>

namespace brindle {

namespace {

bool& skinOn()
{
    static bool on = false;
    return on;
}

// The desktop's own palette, as the application had it before the skin came
// on: a dark desktop stays dark when the skin goes off again.
std::optional<QPalette>& desktopPalette()
{
    static std::optional<QPalette> palette;
    return palette;
}

// Soft blues in the manner of the office suites of the time. Only colours,
// borders and corners: no font changes, so that no caption grows out of its
// place when the skin is switched.
const char* const kSheet = R"(
QMainWindow, QDialog { background: #dfe8f5; }
QWidget#contentArea { background: #dfe8f5; }
QGroupBox {
    border: 1px solid #9ab3d5; border-radius: 4px; margin-top: 1.1em;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f3f7fc, stop:1 #e3ecf7);
}
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #15428b; }
QPushButton {
    border: 1px solid #8ba9d2; border-radius: 3px; padding: 2px 8px; min-height: 1.3em;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #e4eefb, stop:1 #cddcf2);
    color: #15284b;
}
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffbe8, stop:1 #ffd97a); }
QPushButton:pressed { background: #f9c15b; }
QPushButton:disabled { color: #8d9bb0; border-color: #b7c6dc; background: #eef2f8; }
QPushButton#wideListButton { padding: 0px; }
QTabWidget::pane { border: 1px solid #9ab3d5; background: #f3f7fc; }
QTabBar::tab {
    border: 1px solid #9ab3d5; border-bottom: none; padding: 3px 8px;
    border-top-left-radius: 3px; border-top-right-radius: 3px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f7faff, stop:1 #d8e4f4);
    color: #15284b;
}
QTabBar::tab:selected { background: #ffffff; }
QTabBar#patternTabs::tab { background: #e6e6e6; }
QTabBar#patternTabs::tab:selected { background: #ffffff; }
QLineEdit, QComboBox { border: 1px solid #9ab3d5; border-radius: 2px; background: #ffffff; padding: 1px 3px; }
QLineEdit:disabled, QComboBox:disabled { background: #eef2f8; color: #8d9bb0; }
QTreeView { border: 1px solid #9ab3d5; background: #ffffff; alternate-background-color: #f2f6fc; }
QHeaderView::section {
    border: none; border-right: 1px solid #b7c9e2; border-bottom: 1px solid #9ab3d5; padding: 2px 4px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f9fbfe, stop:1 #dbe6f4);
    color: #15284b;
}
QStatusBar {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dbe6f4, stop:1 #c3d5ed);
    color: #15284b;
}
QProgressBar { border: 1px solid #8ba9d2; border-radius: 2px; background: #ffffff; }
QProgressBar::chunk { background: #6b9bd6; }
)";

QPalette skinPalette()
{
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xdf, 0xe8, 0xf5));
    p.setColor(QPalette::WindowText, QColor(0x15, 0x28, 0x4b));
    p.setColor(QPalette::Button, QColor(0xe4, 0xee, 0xfb));
    p.setColor(QPalette::ButtonText, QColor(0x15, 0x28, 0x4b));
    p.setColor(QPalette::Highlight, QColor(0x6b, 0x9b, 0xd6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

}  // namespace

void applySkin(bool on)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // Already so (the window's set-up, its restored settings and its skin box
    // each ask): a style sheet set again re-polishes every control, which
    // costs more than the rest of the window's start.
    if (on == skinOn() && app->styleSheet() == (on ? QString::fromLatin1(kSheet) : QString()))
        return;
    if (on) {
        if (!skinOn())
            desktopPalette() = QApplication::palette();
        app->setPalette(skinPalette());
        app->setStyleSheet(QString::fromLatin1(kSheet));
    } else {
        app->setStyleSheet(QString());
        if (desktopPalette())
            app->setPalette(*desktopPalette());
    }
    // Some controls keep the colours they inherited under the other look
    // (a disabled button would then look usable); have every control that
    // has no colours of its own inherit them afresh.
    for (QWidget* w : QApplication::allWidgets())
        if (!w->testAttribute(Qt::WA_SetPalette))
            w->setPalette(QPalette());
    skinOn() = on;
}

bool skinApplied() { return skinOn(); }

}  // namespace brindle
