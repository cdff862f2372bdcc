// Every dialog keeps its place between openings and shows the common font:
// one table, one row per dialog. A new dialog adds its row.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

#include "app/widgets/about_box.h"
#include "app/widgets/error_window.h"
#include "app/widgets/window_config.h"
#include "filelist/widgets/mask_dialog.h"
#include "filelist/widgets/system_folder_warning.h"
#include "main_window_fixture.h"
#include "mainwindow/widgets/template_name_dialog.h"
#include "naming/widgets/conflict_options_dialog.h"
#include "naming/widgets/custom_text_dialog.h"
#include "support/widgets/ui_answers.h"

namespace brindle::test {
namespace {

// A row names the dialog for the trace, gives the placement window that selects its settings
// section, and opens a fresh dialog with the main window as owner.
struct DialogRow {
    const char* name;
    PlacementWindow window;
    std::function<std::unique_ptr<QDialog>(QWidget* owner)> open;
};

TEST_F(MainWindowTest, EveryDialogOpensWhereItWasClosedInTheCommonFont)
{
    w->setUp();
    w->show();
    // The Conflicts row captures conflicts by reference, so conflicts must outlive every call of
    // that row.
    ConflictOptions conflicts;
    const DialogRow rows[] = {
        {"Conflicts", PlacementWindow::Conflicts,
         [&](QWidget* owner) { return std::make_unique<ConflictOptionsDialog>(conflicts, owner); }},
        {"check by mask", PlacementWindow::FileListMask,
         [](QWidget* owner) { return std::make_unique<MaskDialog>(owner); }},
        {"custom text", PlacementWindow::CustomText,
         [](QWidget* owner) { return std::make_unique<CustomTextDialog>(owner); }},
        {"system-folder warning", PlacementWindow::SystemFolderWarning,
         [](QWidget* owner) { return std::make_unique<SystemFolderWarning>(owner); }},
        {"template name", PlacementWindow::Template,
         [](QWidget* owner) { return std::make_unique<TemplateNameDialog>(QStringLiteral("Photos"), owner); }},
        {"About", PlacementWindow::About, [](QWidget* owner) { return std::make_unique<AboutBox>(owner); }},
        {"error window", PlacementWindow::ErrorMessage,
         [](QWidget* owner) { return std::make_unique<ErrorWindow>(owner); }},
    };
    // The target point is away from the centre, so a dialog reopened there cannot pass by being
    // centred again.
    const QPoint movedTo(137, 91);
    for (const DialogRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString section = placementSection(row.window);
        // First opening: nothing stored, centred on the screen, in the common font.
        std::unique_ptr<QDialog> first = row.open(w.get());
        first->show();
        QCoreApplication::processEvents();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centring uses the frame size, title bar included, not the client size.
        EXPECT_EQ(first->pos(), centredTopLeft(screen, first->frameGeometry().size()));
        for (QWidget* c : first->findChildren<QWidget*>())
            EXPECT_EQ(c->font(), commonFont()) << c->objectName().toStdString();
        // Moved, then closed with the window's close box.
        first->move(movedTo);
        QCoreApplication::processEvents();
        // The stored position is the pixel position converted to twips with each axis's own
        // twips-per-pixel factor.
        EXPECT_TRUE(first->close());
        EXPECT_EQ(settingsStore().read(section, QStringLiteral("MainLeft")),
                  QString::number(twipsFromPixels(movedTo.x(), screenTwipsPerPixelX())));
        EXPECT_EQ(settingsStore().read(section, QStringLiteral("MainTop")),
                  QString::number(twipsFromPixels(movedTo.y(), screenTwipsPerPixelY())));
        EXPECT_EQ(settingsStore().read(section, QStringLiteral("WindowState")), QStringLiteral("0"));
        // A dialog keeps its design size: no size is stored.
        EXPECT_FALSE(settingsStore().contains(section, QStringLiteral("MainWidth")));
        // The first dialog is destroyed before the second opens, so the second can only get its
        // place from the store.
        first.reset();
        // Opened again: where it was closed.
        std::unique_ptr<QDialog> again = row.open(w.get());
        again->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(again->pos(), movedTo);
        // reject only closes the dialog; the checks on the second opening are already done.
        again->reject();
    }
    // Errors reported while any dialog was open or closed are gathered by the fixture, and must be
    // none.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, ADialogOpenedFromItsButtonKeepsItsPlaceToo)
{
    // The Conflicts dialog as the user opens it: the pattern editor's button.
    w->setUp();
    w->show();
    auto* conflictsButton = control<QPushButton>("conflictsButton");
    // The handler runs on the next Conflicts dialog the button opens: it moves the dialog and
    // rejects it, so a Cancel-style close must store the place too.
    answerNextDialog<ConflictOptionsDialog>([](ConflictOptionsDialog& d) {
        d.move(211, 143);
        d.reject();
    });
    QTest::mouseClick(conflictsButton, Qt::LeftButton);
    QPoint reopenedAt;
    // The second opening only records where the dialog appeared, then closes it.
    answerNextDialog<ConflictOptionsDialog>([&](ConflictOptionsDialog& d) {
        reopenedAt = d.pos();
        d.reject();
    });
    QTest::mouseClick(conflictsButton, Qt::LeftButton);
    EXPECT_EQ(reopenedAt, QPoint(211, 143));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::test
