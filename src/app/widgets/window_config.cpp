/*
 * Turns stored placements into real window geometry and back. restoreWindowPlacement reads a
 * StoredPlacement, converts its twips to pixels with the primary screen's logical resolution,
 * checks the position against every screen and otherwise centres the window. saveWindowPlacement
 * measures the frame position and the window size and hands them, in twips, to
 * writeWindowPlacement. Around this the file sizes narrow buttons, estimates a new window's frame
 * from windows already framed, and gives windows the one common font. Without a primary screen the
 * conversions assume 96 dpi.
 */
#include "app/widgets/window_config.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "app/error.h"

namespace brindle {

namespace {

QScreen* primary() { return QGuiApplication::primaryScreen(); }

// The full geometry of each screen, not its available area, so the area under a taskbar still
// counts when checking reachability.
QList<QRect> screenRects()
{
    QList<QRect> rects;
    for (QScreen* s : QGuiApplication::screens())
        rects << s->geometry();
    return rects;
}

// A window that was never sized takes its natural size when it is shown;
// centring must use that size, not the placeholder one.
void settleSize(QWidget* window)
{
    // Only a hidden window that was never resized; otherwise adjustSize would undo a size just
    // restored or one the user chose.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
}

WindowState stateOf(const QWidget* window)
{
    const Qt::WindowStates s = window->windowState();
    // Minimised is tested first, so a window flagged both minimised and maximised counts as
    // minimised and is then not stored.
    if (s & Qt::WindowMinimized)
        return WindowState::Minimised;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return WindowState::Maximised;
    return WindowState::Normal;
}

ErrValues windowValue(const QWidget* window)
{
    // Error reports name the window's class, or Nothing for a null window.
    return errValues(ErrValue(ErrObject{window ? QString::fromLatin1(window->metaObject()->className())
                                            : QStringLiteral("Nothing")}));
}

}  // namespace

double screenTwipsPerPixelX() { return twipsPerPixel(primary() ? primary()->logicalDotsPerInchX() : 96.0); }
double screenTwipsPerPixelY() { return twipsPerPixel(primary() ? primary()->logicalDotsPerInchY() : 96.0); }
int pixelsAcross(int twips) { return pixelsFromTwips(twips, screenTwipsPerPixelX()); }
int pixelsDown(int twips) { return pixelsFromTwips(twips, screenTwipsPerPixelY()); }

void fitNarrowButton(const NarrowButton& narrow)
{
    QPushButton* b = narrow.button;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = QRect(0, 0, 100, 40);
    // The style's padding is measured on a 100-pixel sample: whatever the contents rectangle loses
    // of those 100 pixels is the margin, e.g. contents 84 wide give a margin of 16.
    const int margin = 100 - b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
    const int need = std::max(b->fontMetrics().horizontalAdvance(b->text()),
                              b->fontMetrics().horizontalAdvance(QStringLiteral(">")));
    // The design width wins when wider, e.g. 375 twips at 15 twips per pixel give 25 pixels; the 2
    // extra pixels leave slack for rounding.
    b->setFixedWidth(std::max(pixelsAcross(narrow.twips.width()), need + margin + 2));
    // A skin's minimum height must not shrink a full-height button.
    if (narrow.twips.height() > 0)
        b->setFixedHeight(pixelsDown(narrow.twips.height()));
}

QMargins expectedFrameMargins(const QWidget* window)
{
    QMargins frame;
    // Only visible top-level windows with a native window count, the given one excluded; the
    // tallest top-plus-bottom frame wins, since height decides whether a window fits the screen.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && w->windowHandle()) {
            const QMargins m = w->windowHandle()->frameMargins();
            if (m.top() + m.bottom() > frame.top() + frame.bottom())
                frame = m;
        }
    // All-zero margins mean no window is framed yet, so the fixed reserve is used.
    if (!frame.isNull())
        return frame;
    return kFrameReserve;
}

void centerOnScreen(QWidget* window)
{
    if (!window || !primary())
        return;
    settleSize(window);
    // frameGeometry's size includes the frame once it is known, so the framed window is centred,
    // on the whole screen rather than its available area.
    window->move(centredTopLeft(primary()->geometry(), window->frameGeometry().size()));
}

void restoreWindowPlacement(QWidget* window, PlacementWindow which, std::optional<QSizeF> defaultSize)
{
    const ErrorScope scope("mRegSettings.GetWindowConfig(frm)", [&] { return windowValue(window); });
    if (!window)
        raiseError(kErrInvalidCall, QStringLiteral("Object variable not set"));
    // Both factors are read once so that size and position use the same conversion.
    const double twipsPerPixelX = screenTwipsPerPixelX();
    const double twipsPerPixelY = screenTwipsPerPixelY();
    const StoredPlacement p = readWindowPlacement(which, defaultSize);
    // Only entries that keep a size get one; the others take their natural size.
    if (p.size)
        window->resize(pixelsFromTwips(p.size->width(), twipsPerPixelX),
                       pixelsFromTwips(p.size->height(), twipsPerPixelY));
    else
        settleSize(window);
    bool placed = false;
    if (p.topLeft) {
        const QPoint pos(pixelsFromTwips(p.topLeft->x(), twipsPerPixelX),
                         pixelsFromTwips(p.topLeft->y(), twipsPerPixelY));
        // A screen that was unplugged since must not leave the window
        // where nobody can reach it.
        if (isReachable(QRect(pos, window->frameGeometry().size()), screenRects())) {
            window->move(pos);
            placed = true;
        }
    }
    if (!placed)
        centerOnScreen(window);
    // The state is set after moving, so the normal geometry behind a maximised window is the
    // restored one; a minimised bit is cleared either way.
    if (p.state == WindowState::Maximised)
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    else
        window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void saveWindowPlacement(QWidget* window, PlacementWindow which)
{
    const ErrorScope scope("mRegSettings.SaveWindowConfig(frm)", [&] { return windowValue(window); });
    if (!window)
        raiseError(kErrInvalidCall, QStringLiteral("Object variable not set"));
    const double twipsPerPixelX = screenTwipsPerPixelX();
    const double twipsPerPixelY = screenTwipsPerPixelY();
    CurrentPlacement now;
    now.state = stateOf(window);
    // The same quantities restoreWindowPlacement restores: the frame's position
    // and the size Qt gives the window (size). The frame is asked of the
    // window system: the widget's own idea of it can still be the empty
    // one of before the window manager framed the window.
    const QWindow* handle = window->windowHandle();
    // A hidden window has no framed position yet, so the widget's own position stands in for it.
    const QPoint framePos = handle && handle->isVisible() ? handle->framePosition() : window->pos();
    now.topLeft = QPointF(twipsFromPixels(framePos.x(), twipsPerPixelX),
                          twipsFromPixels(framePos.y(), twipsPerPixelY));
    // The size excludes the frame while the position is the frame's, matching how
    // restoreWindowPlacement resizes and then moves the window.
    now.size = QSizeF(twipsFromPixels(window->width(), twipsPerPixelX),
                      twipsFromPixels(window->height(), twipsPerPixelY));
    writeWindowPlacement(which, now);
}

QFont commonFont()
{
    // Built once, on the first call; each caller gets its own copy of the font.
    static const QFont font = [] {
        QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(8.25);
        f.setWeight(QFont::Normal);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        return f;
    }();
    return font;
}

void applyCommonFont(QWidget* window)
{
    if (!window)
        return;
    try {
        const QFont f = commonFont();
        window->setFont(f);
        // findChildren is recursive, so controls inside nested containers get the font too.
        const QList<QWidget*> controls = window->findChildren<QWidget*>();
        for (QWidget* c : controls) {
            try {
                c->setFont(f);
            } catch (...) {
                // A control that refuses the font keeps its own; the rest still get it.
                forgetCaughtError();
            }
        }
    } catch (...) {
        // Fonts are cosmetic: never an error.
        forgetCaughtError();
    }
}

}  // namespace brindle
