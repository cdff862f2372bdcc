/*
 * Keeps each window's placement in the settings store, one section per window, in twips, and
 * converts between twips and pixels. kEntries ties each PlacementWindow to its section, to whether
 * it stores a size, to its default size and to the names its errors report. readWindowPlacement
 * parses the stored values and drops any it cannot parse; writeWindowPlacement writes them back.
 * Numbers are written in the C locale and read in the C or the system locale. The geometry helpers
 * at the end centre a window and decide whether a stored frame still shows on some screen.
 */
#include "app/window_placement.h"

#include <QLocale>

#include <cmath>

#include "app/error.h"
#include "app/settings_store.h"

namespace brindle {

namespace {

// Entries whose hasSize is false never read or write a width or height, so their default numbers
// go unused.
const PlacementEntry kEntries[] = {
    {PlacementWindow::Main, "Windows\\Main", true, 0, 0, "Form1.Form_Load", "Form1.Form_Unload(Cancel)"},
    {PlacementWindow::Template, "Windows\\Template", false, 0, 0, "TemplateNameDialog.Form_Load",
     "TemplateNameDialog.Form_Unload(Cancel)"},
    {PlacementWindow::FileErrorReport, "Windows\\FileErrorReport", true, 9705, 8580, "FileErrorReport.Form_Load",
     "FileErrorReport.Form_Unload(Cancel)"},
    {PlacementWindow::SystemFolderWarning, "Windows\\SystemFolderWarning", false, 0, 0,
     "SystemFolderWarning.Form_Load", "SystemFolderWarning.Form_Unload(Cancel)"},
    {PlacementWindow::About, "Windows\\About", false, 0, 0, "Form10.Form_Load", "Form10.Form_Unload(Cancel)"},
    {PlacementWindow::CustomText, "Windows\\CustomText", false, 0, 0, "CustomText.Form_Load",
     "CustomText.Form_Unload(Cancel)"},
    {PlacementWindow::FileListMask, "Windows\\FileListMask", false, 0, 0, "FileListMask.Form_Load",
     "FileListMask.Form_Unload(Cancel)"},
    {PlacementWindow::FileConflictReport, "Windows\\FileConflictReport", true, 9705, 8580,
     "FileConflictReport.Form_Load", "FileConflictReport.Form_Unload(Cancel)"},
    {PlacementWindow::Conflicts, "Windows\\Conflicts", false, 0, 0, "Form8.Form_Load", "Form8.Form_Unload(Cancel)"},
    {PlacementWindow::ErrorMessage, "Windows\\ErrorMessage", false, 0, 0, "Form11.Form_Load",
     "Form11.Form_Unload(Cancel)"},
};

// The same key names serve every section, whatever the window.
const QString kLeft = QStringLiteral("MainLeft");
const QString kTop = QStringLiteral("MainTop");
const QString kWidth = QStringLiteral("MainWidth");
const QString kHeight = QStringLiteral("MainHeight");
const QString kState = QStringLiteral("WindowState");

QString storedStateText(WindowState state) { return QString::number(static_cast<int>(state)); }

// An absent key and a key whose text does not parse both give no value.
std::optional<double> readNumber(const QString& section, const QString& key)
{
    if (!settingsStore().contains(section, key))
        return std::nullopt;
    return parseStoredNumber(settingsStore().read(section, key));
}


}  // namespace

const PlacementEntry& placementEntry(PlacementWindow w)
{
    for (const PlacementEntry& e : kEntries)
        if (e.window == w)
            return e;
    // Reached only for a PlacementWindow that has no entry in kEntries.
    raiseError(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument"));
}

QString placementSection(PlacementWindow w) { return QString::fromLatin1(placementEntry(w).section); }

std::optional<double> parseStoredNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale is tried first, so "1.5" reads as 1.5 even under a comma-decimal locale; "1,5"
    // fails there and falls through to the system locale.
    double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        v = QLocale::system().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Twips are kept in single precision; a value beyond it is no position.
    if (std::fabs(v) > 3.0e38)
        return std::nullopt;
    return v;
}

QString storedNumberText(double v)
{
    // Written with "." whatever the user's locale, so that a store stays
    // readable when the locale changes; reading accepts both forms.
    return QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest);
}

StoredPlacement readWindowPlacement(PlacementWindow w, std::optional<QSizeF> defaultSize)
{
    const ErrorScope scope("mRegSettings.GetWindowConfig(frm)", [&] { return errValues(placementSection(w)); });
    const PlacementEntry& e = placementEntry(w);
    const QString section = placementSection(w);
    StoredPlacement p;
    if (e.hasSize) {
        // A stored dimension below 1 twip counts as missing and leaves the default in place, e.g.
        // a stored width of 0 and height of 6000 over a 9705 by 8580 default give 9705 by 6000.
        QSizeF size = defaultSize.value_or(QSizeF(e.defaultWidth, e.defaultHeight));
        const auto width = readNumber(section, kWidth);
        const auto height = readNumber(section, kHeight);
        if (width && *width >= 1.0)
            size.setWidth(*width);
        if (height && *height >= 1.0)
            size.setHeight(*height);
        p.size = size;
    }
    const auto left = readNumber(section, kLeft);
    const auto top = readNumber(section, kTop);
    // A position needs both coordinates; with only one stored the window is later centred.
    if (left && top)
        p.topLeft = QPointF(*left, *top);
    const auto state = parseStoredNumber(settingsStore().read(section, kState, QStringLiteral("0")));
    // Only a maximised window is restored as such; a window never
    // starts minimised.
    const bool maximised = state && std::lround(*state) == static_cast<long>(WindowState::Maximised);
    p.state = maximised ? WindowState::Maximised : WindowState::Normal;
    return p;
}

void writeWindowPlacement(PlacementWindow w, const CurrentPlacement& now)
{
    const ErrorScope scope("mRegSettings.SaveWindowConfig(frm)", [&] { return errValues(placementSection(w)); });
    const PlacementEntry& e = placementEntry(w);
    const QString section = placementSection(w);
    // A minimised window writes nothing, so its last normal placement survives.
    if (now.state == WindowState::Minimised)
        return;
    // Only the state is written for a maximised window, so the normal position and size from an
    // earlier close are kept for when it is restored.
    if (now.state == WindowState::Maximised) {
        settingsStore().write(section, kState, storedStateText(WindowState::Maximised));
        return;
    }
    settingsStore().write(section, kLeft, storedNumberText(now.topLeft.x()));
    settingsStore().write(section, kTop, storedNumberText(now.topLeft.y()));
    if (e.hasSize) {
        settingsStore().write(section, kWidth, storedNumberText(now.size.width()));
        settingsStore().write(section, kHeight, storedNumberText(now.size.height()));
    }
    settingsStore().write(section, kState, storedStateText(WindowState::Normal));
}

double twipsPerPixel(double logicalDpi)
{
    // Zero, negative, NaN and infinite resolutions fall back to 96 dpi; the negated comparison
    // also catches NaN. At 96 dpi this gives 1440 / 96 = 15 twips per pixel, at 144 dpi 10.
    if (!(logicalDpi > 0.0) || !std::isfinite(logicalDpi))
        logicalDpi = 96.0;
    return 1440.0 / logicalDpi;
}

// Rounds to the nearest twip, e.g. 1280 pixels at 15 twips per pixel are 19200 twips.
int twipsFromPixels(int pixels, double tpp) { return int(std::lround(pixels * tpp)); }

int pixelsFromTwips(double twips, double tpp)
{
    // E.g. 9705 twips at 15 twips per pixel round to 647 pixels; results beyond ten million either
    // way are clamped before the int cast.
    const double px = std::round(twips / tpp);
    // Far-off stored numbers must not overflow the pixel type.
    if (px > 1.0e7)
        return 10000000;
    if (px < -1.0e7)
        return -10000000;
    return int(px);
}

int minTrackingPixels(int twips, double tpp)
{
    // Whole numbers as the window system divides them; halves round to even.
    const int factor = std::max(1, int(std::nearbyint(tpp)));
    return twips / factor;
}

QPoint centredTopLeft(const QRect& screen, const QSize& window)
{
    // Integer halves, e.g. a screen at x 0 that is 1920 wide and a window 801 wide give 960 - 400
    // = 560.
    return QPoint(screen.x() + screen.width() / 2 - window.width() / 2,
                  screen.y() + screen.height() / 2 - window.height() / 2);
}

bool isReachable(const QRect& frame, const QList<QRect>& screens)
{
    if (frame.width() <= 0 || frame.height() <= 0)
        return false;
    // Only the top strip, at most 24 pixels high where the title bar sits, must show: one screen
    // must hold its full height and at least 64 pixels of its width, or the whole width of a
    // narrower frame.
    const QRect strip(frame.x(), frame.y(), frame.width(), std::min(frame.height(), 24));
    const int needWidth = std::min(frame.width(), 64);
    for (const QRect& s : screens) {
        // Each screen is tested alone, e.g. a frame at x 1900 that is 800 wide on a single
        // 1920-wide screen keeps just 20 pixels of strip and is unreachable.
        const QRect seen = strip & s;
        if (seen.width() >= needWidth && seen.height() == strip.height())
            return true;
    }
    return false;
}

}  // namespace brindle
