#include "mainwindow/widgets/skin.h"

#include <QApplication>
#include <QPalette>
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
// place when the skin is switched. A field with the focus has a border twice
// as thick in a blue that stands out 3:1 from its unfocused border and from
// white, with the padding one pixel less so its text does not move.
const char* const kSheet = R"(
QMainWindow, QDialog { background: #dfe8f5; color: #15284b; }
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
QLineEdit, QComboBox {
    border: 1px solid #9ab3d5; border-radius: 2px; background: #ffffff; padding: 1px 3px;
    color: #15284b; selection-background-color: #2f6bb8; selection-color: #ffffff;
}
QComboBox QAbstractItemView {
    background: #ffffff; color: #15284b; selection-background-color: #2f6bb8; selection-color: #ffffff;
}
QLineEdit:disabled, QComboBox:disabled { background: #eef2f8; color: #8d9bb0; }
QLineEdit:focus, QComboBox:focus { border: 2px solid #0b4fa8; padding: 0px 2px; }
QTreeView {
    border: 1px solid #9ab3d5; background: #ffffff; alternate-background-color: #f2f6fc; color: #15284b;
    selection-background-color: #2f6bb8; selection-color: #ffffff;
}
QHeaderView::section {
    border: none; border-right: 1px solid #b7c9e2; border-bottom: 1px solid #9ab3d5; padding: 2px 4px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f9fbfe, stop:1 #dbe6f4);
    color: #15284b;
}
QStatusBar {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dbe6f4, stop:1 #c3d5ed);
    color: #15284b;
}
QProgressBar { border: 1px solid #8ba9d2; border-radius: 2px; background: #ffffff; color: #15284b; }
QProgressBar::chunk { background: #6b9bd6; }
)";

QPalette skinPalette()
{
    // Every role the windows draw with, in every state, is the skin's own:
    // nothing is left to the desktop's palette, so that dark text stays on
    // the skin's light backgrounds on a dark desktop too. Disabled captions
    // are meant to read faintly.
    QPalette p;
    auto set = [&p](QPalette::ColorRole role, QRgb normal, QRgb disabled) {
        p.setColor(QPalette::Active, role, QColor::fromRgb(normal));
        p.setColor(QPalette::Inactive, role, QColor::fromRgb(normal));
        p.setColor(QPalette::Disabled, role, QColor::fromRgb(disabled));
    };
    constexpr QRgb text = 0x15284b;
    constexpr QRgb faint = 0x8d9bb0;
    set(QPalette::Window, 0xdfe8f5, 0xdfe8f5);
    set(QPalette::WindowText, text, faint);
    set(QPalette::Base, 0xffffff, 0xeef2f8);
    set(QPalette::AlternateBase, 0xf2f6fc, 0xeef2f8);
    set(QPalette::Text, text, faint);
    set(QPalette::PlaceholderText, 0x56657c, faint);
    set(QPalette::Button, 0xe4eefb, 0xeef2f8);
    set(QPalette::ButtonText, text, faint);
    set(QPalette::BrightText, 0xffffff, 0xffffff);
    set(QPalette::Light, 0xffffff, 0xffffff);
    set(QPalette::Midlight, 0xf3f7fc, 0xf3f7fc);
    set(QPalette::Mid, 0x9ab3d5, 0xb7c6dc);
    set(QPalette::Dark, 0x8ba9d2, 0xb7c6dc);
    set(QPalette::Shadow, 0x5a6f8f, 0x8d9bb0);
    set(QPalette::Highlight, 0x2f6bb8, 0xb7c6dc);
    set(QPalette::HighlightedText, 0xffffff, 0xffffff);
    set(QPalette::Link, 0x0b4fa8, faint);
    set(QPalette::LinkVisited, 0x5b2a9c, faint);
    set(QPalette::ToolTipBase, 0xffffe1, 0xffffe1);
    set(QPalette::ToolTipText, 0x000000, 0x000000);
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
