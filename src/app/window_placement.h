#pragma once
// Where every window keeps its place between runs.
//
// Positions and sizes are stored in twips (1/1440 inch), as text, in one
// settings section per window. The pixel side (screens, widgets) lives in
// app/widgets/window_config.h; this part only reads, writes and computes.
//
// What the numbers mean on this platform: Left and Top are the position of the
// window's outer frame, Width and Height the size Qt gives the window (without
// the window manager's frame). Saving and restoring the same quantities keeps
// a window from creeping or growing from one run to the next.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace brindle {

// The windows that keep their place, each named as its settings section
// ("Windows\<name>"), which users' stored settings already hold.
enum class PlacementWindow {
    Main,
    Template,
    FileErrorReport,
    SystemFolderWarning,
    About,
    CustomText,
    FileListMask,
    FileConflictReport,
    Conflicts,
    ErrorMessage,
};

struct PlacementEntry {
    PlacementWindow window;
    const char* section;  // e.g. "Windows\Main"
    bool hasSize;         // only these windows keep their size
    int defaultWidth;     // twips; 0 for the main window, whose size comes from the window
    int defaultHeight;
    // The error signatures of the window's load and unload handlers, under
    // which a dialog's placement errors are reported (app/widgets/dialog_placement).
    const char* loadHandler;
    const char* unloadHandler;
};

const PlacementEntry& placementEntry(PlacementWindow w);
QString placementSection(PlacementWindow w);

// How a window stands. The number is what the store keeps as "WindowState"
// (only 0 and 2 are ever written).
enum class WindowState : int16_t {
    Normal = 0,
    Minimised = 1,
    Maximised = 2,
};

// What the store says about one window.
struct StoredPlacement {
    std::optional<QPointF> topLeft;  // twips; absent: centre the window
    std::optional<QSizeF> size;      // twips; windows with a size only
    WindowState state = WindowState::Normal;
};

// Reads a window's section. A value that is no usable number counts as absent,
// so that a damaged store never stops a window from opening: a bad size falls
// back to the default, a bad or half-stored position to a centred window.
// The default size is `defaultSize` when given (the main window passes its
// minimum size, which it knows only once it has measured its title bar),
// else the entry's.
StoredPlacement readWindowPlacement(PlacementWindow w, std::optional<QSizeF> defaultSize = std::nullopt);

// The window as it is when it closes, in twips.
struct CurrentPlacement {
    WindowState state = WindowState::Normal;
    QPointF topLeft;
    QSizeF size;
};

// Stores a closing window: nothing when minimised, only the state when
// maximised (the last normal place stays), otherwise place, size and state.
void writeWindowPlacement(PlacementWindow w, const CurrentPlacement& now);

// Twips and pixels. The factor comes from the screen's logical resolution.
double twipsPerPixel(double logicalDpi);
int twipsFromPixels(int pixels, double tpp);
int pixelsFromTwips(double twips, double tpp);
// The main window's smallest size in pixels: the twips divided by the factor
// rounded to a whole number, the remainder dropped (929 at 96 dpi for 13940).
int minTrackingPixels(int twips, double tpp);

// Where a window of this size stands centred on the given screen.
QPoint centredTopLeft(const QRect& screen, const QSize& window);
// Whether a window placed here can still be reached: its top strip (where the
// title bar is) lies within one of the screens over a usable width.
bool isReachable(const QRect& frame, const QList<QRect>& screens);

// Parses a stored number: plain decimal text, with "." or the user's decimal
// separator; empty when the text is no finite number.
std::optional<double> parseStoredNumber(const QString& text);
// The shortest decimal text of a number, as it is stored.
QString storedNumberText(double v);

}  // namespace brindle
