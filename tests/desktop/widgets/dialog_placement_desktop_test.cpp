// Every dialog under a window manager, which puts a title bar above the
// client area: opened, closed and opened again, it lands where it was; moved,
// it opens again where it was left. One table, one row per dialog.
#include <QDialog>

#include <functional>
#include <memory>

#include "app/widgets/about_box.h"
#include "app/widgets/error_window.h"
#include "desktop_fixture.h"
#include "filelist/widgets/mask_dialog.h"
#include "filelist/widgets/system_folder_warning.h"
#include "mainwindow/widgets/main_window_fixture.h"
#include "mainwindow/widgets/template_name_dialog.h"
#include "naming/widgets/conflict_options_dialog.h"
#include "naming/widgets/custom_text_dialog.h"

namespace brindle::test {
namespace {

struct DialogRow {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QWidget* owner)> open;
};

class DesktopDialogs : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SKIP_WITHOUT_DESKTOP();
        w->setUp();
        showFramed(w.get());
    }

    ConflictOptions conflicts;
    const std::vector<DialogRow> rows{
        {"About", [](QWidget* owner) { return std::make_unique<AboutBox>(owner); }},
        {"Conflicts", [this](QWidget* owner) { return std::make_unique<ConflictOptionsDialog>(conflicts, owner); }},
        {"check by mask", [](QWidget* owner) { return std::make_unique<MaskDialog>(owner); }},
        {"custom text", [](QWidget* owner) { return std::make_unique<CustomTextDialog>(owner); }},
        {"system-folder warning", [](QWidget* owner) { return std::make_unique<SystemFolderWarning>(owner); }},
        {"template name",
         [](QWidget* owner) { return std::make_unique<TemplateNameDialog>(QStringLiteral("Photos"), owner); }},
        {"error window", [](QWidget* owner) { return std::make_unique<ErrorWindow>(owner); }},
    };

    // Opens a new instance of the row's dialog, framed and placed; returns it
    // with where its frame and its client area landed.
    std::unique_ptr<QDialog> open(const DialogRow& row, QRect* frame, QRect* client)
    {
        std::unique_ptr<QDialog> d = row.open(w.get());
        showFramed(d.get());
        *frame = frameOf(d.get());
        *client = d->geometry();
        return d;
    }
};

TEST_F(DesktopDialogs, ReopenedWithoutMovingEveryDialogLandsWhereItWas)
{
    for (const DialogRow& row : rows) {
        SCOPED_TRACE(row.name);
        QRect firstFrame, firstClient;
        std::unique_ptr<QDialog> d = open(row, &firstFrame, &firstClient);
        // The window manager drew a title bar above the client area.
        EXPECT_LT(firstFrame.top(), firstClient.top());
        d->close();
        d.reset();
        for (int again = 1; again <= 3; ++again) {
            SCOPED_TRACE(again);
            QRect frame, client;
            d = open(row, &frame, &client);
            EXPECT_EQ(frame.topLeft(), firstFrame.topLeft());
            EXPECT_EQ(client.topLeft(), firstClient.topLeft());
            d->close();
            d.reset();
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DesktopDialogs, MovedEveryDialogOpensAgainWhereItWasLeft)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const DialogRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool nearTopLeft : {true, false}) {
            QRect frame, client;
            std::unique_ptr<QDialog> d = open(row, &frame, &client);
            // Near a corner of the screen, the whole frame on it.
            const QPoint target = nearTopLeft ? room.topLeft() + QPoint(40, 30)
                                              : room.bottomRight() - QPoint(frame.width() + 23, frame.height() + 11);
            d->move(target);
            waitSettled(d.get());
            const QRect leftFrame = frameOf(d.get());
            const QRect leftClient = d->geometry();
            EXPECT_EQ(leftFrame.topLeft(), target);
            d->close();
            d.reset();
            d = open(row, &frame, &client);
            EXPECT_EQ(frame.topLeft(), leftFrame.topLeft());
            EXPECT_EQ(client.topLeft(), leftClient.topLeft());
            d->close();
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::test
