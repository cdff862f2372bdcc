// Colours as the screen shows them: text against its background in the
// grid, the fields, the lists, labels and links, measured on the pixels the
// window draws, with the skin on and off, on a light and a dark desktop.
// Readable text needs a contrast ratio of at least 4.5.
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QImage>

#include "app/widgets/about_box.h"
#include "app/widgets/error_window.h"
#include "desktop_fixture.h"
#include "filelist/file_row.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/widgets/main_window_fixture.h"

namespace brindle::test {
namespace {

// The text drawn in `area` of the widget and its background: the background
// is the colour most pixels have, the text the pixel that stands out most
// from it (the glyphs' edges blend towards the background, their stems do
// not). `drawn` is how many pixels differ from the background.
struct Measured {
    QColor text;
    QColor background;
    int drawn = 0;
    double contrast() const { return contrastRatio(text, background); }
};

Measured measure(QWidget* widget, const QRect& area)
{
    const QImage shot = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    Measured m;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            m.background = QColor::fromRgb(it.key());
        }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (QColor::fromRgb(it.key()) == m.background)
            continue;
        m.drawn += it.value();
        const double c = contrastRatio(QColor::fromRgb(it.key()), m.background);
        if (c > best) {
            best = c;
            m.text = QColor::fromRgb(it.key());
        }
    }
    return m;
}

class ColoursOnDesktop : public MainWindowRunTest {
protected:
    void SetUp() override
    {
        MainWindowRunTest::SetUp();
        SKIP_WITHOUT_DESKTOP();
        files.write(QStringLiteral("alpha.txt"));
        files.write(QStringLiteral("beta.txt"));
    }

    // Starts the window on the desktop's palette as it is, loads the folder
    // as a user does, and switches the skin to `skin` with a click.
    void start(bool skin)
    {
        w->setUp();
        showFramed(w.get());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClicks(sourceFolderEdit(), files.path());
        QTest::keyClick(sourceFolderEdit(), Qt::Key_Return);
        ASSERT_EQ(w->fileGrid()->recordCount(), 2);
        includeMaskEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(includeMaskEdit(), QStringLiteral("*.txt"));
        if (skinBox()->isChecked() != skin)
            QTest::mouseClick(skinBox(), Qt::LeftButton);
        ASSERT_EQ(skinBox()->isChecked(), skin);
        // Nothing selected or focused in what is measured.
        w->fileListPanel()->gridView()->clearSelection();
        aboutButton()->setFocus(Qt::TabFocusReason);
        QTest::qWait(50);
    }

    // The text area of a line edit or combo box: inside its frame.
    static QRect inside(QWidget* field) { return field->rect().adjusted(4, 3, -4, -3); }

    void expectReadable(const char* what, QWidget* widget, const QRect& area)
    {
        const Measured m = measure(widget, area);
        EXPECT_GT(m.drawn, 10) << what << ": no text drawn";
        EXPECT_GE(m.contrast(), 4.5) << what << ": " << m.text.name().toStdString() << " on "
                                     << m.background.name().toStdString();
    }

    // The dialog's links, shown over the main window.
    void expectLinksReadable(QDialog& dialog, std::initializer_list<const char*> links)
    {
        showFramed(&dialog);
        for (const char* link : links) {
            auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(link));
            ASSERT_NE(label, nullptr) << link;
            expectReadable(link, label, label->rect());
        }
        dialog.close();
    }

    // A start with the skin on, then one with it switched off.
    void expectReadableWithSkinOnAndOff()
    {
        for (const bool skin : {true, false}) {
            SCOPED_TRACE(skin ? "skin on" : "skin off");
            if (w->isVisible())
                w = std::make_unique<MainWindow>();
            start(skin);
            expectEveryTextReadable();
        }
    }

    // Every kind of text the main window and the dialogs with links show.
    void expectEveryTextReadable()
    {
        FileGridView* grid = w->fileListPanel()->gridView();
        QAbstractItemModel* model = grid->model();
        const QModelIndexList found =
            model->match(model->index(0, ItemSourceName), Qt::DisplayRole, QStringLiteral("alpha.txt"), 1,
                         Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        expectReadable("a file name in the grid", grid->viewport(), grid->visualRect(found.first()));
        expectReadable("the folder field", sourceFolderEdit(), inside(sourceFolderEdit()));
        expectReadable("the mask field", includeMaskEdit(), inside(includeMaskEdit()));
        auto* groupBy = control<QComboBox>("groupByList");
        expectReadable("the group-by list", groupBy, inside(groupBy));
        expectReadable("a check box's caption", includeSubfoldersBox(), includeSubfoldersBox()->rect());
        expectReadable("the file count", fileCountLabel(), fileCountLabel()->rect());

        AboutBox about(w.get());
        expectLinksReadable(about, {"webPageLink", "supportMailLink"});
        ErrorWindow error(w.get());
        expectLinksReadable(error, {"supportMailLink", "sendFromFolderLink"});
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(ColoursOnDesktop, EveryTextReadsOnALightDesktop)
{
    expectReadableWithSkinOnAndOff();
}

TEST_F(ColoursOnDesktop, EveryTextReadsOnADarkDesktop)
{
    QApplication::setPalette(darkDesktopPalette());
    expectReadableWithSkinOnAndOff();
}

// The desktop's own dark theme, through Qt's GTK platform theme.
class ColoursOnGtkDark : public ColoursOnDesktop {};

TEST_F(ColoursOnGtkDark, EveryTextReadsWithTheDarkGtkTheme)
{
    if (QApplication::palette().color(QPalette::Window).lightness() >= 128)
        GTEST_SKIP() << "the GTK platform theme gave no dark palette (is qt6-gtk-platformtheme installed?)";
    expectReadableWithSkinOnAndOff();
}

}  // namespace
}  // namespace brindle::test
