// The main window under a window manager: a stored size larger than the
// screen fits it with the frame the window manager adds; without the skin no
// control covers another, at every start; the folder browse dialog starts
// where the folder field points, or at home.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>

#include <QDir>
#include <QFileDialog>

#include "app/widgets/desktop_dialogs.h"
#include "desktop_fixture.h"
#include "mainwindow/widgets/main_window_fixture.h"
#include "mainwindow/widgets/skin.h"
#include "platform/desktop_services.h"
#include "support/widgets/ui_answers.h"

namespace brindle::test {
namespace {

// The controls a user reads or works, shown now: buttons, fields, lists,
// captions. The parts a list or a field is built of count as that control.
QWidgetList shownControls(const QWidget& window)
{
    QWidgetList out;
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisible() || c->width() <= 0 || c->height() <= 0)
            continue;
        bool inner = false;
        for (QWidget* p = c->parentWidget(); p && p != &window; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
                qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p))
                inner = true;
        if (inner)
            continue;
        const auto* label = qobject_cast<QLabel*>(c);
        if ((label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
            qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c) || qobject_cast<QProgressBar*>(c) ||
            qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QTabBar*>(c))
            out << c;
    }
    return out;
}

QString describe(const QWidget* c)
{
    const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
    return QStringLiteral("%1 (%2) %3x%4 at %5,%6")
        .arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()))
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y());
}

// Pairs of shown controls that cover each other, neither inside the other.
QStringList overlaps(const QWidget& window)
{
    const QWidgetList controls = shownControls(window);
    QStringList out;
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapToGlobal(QPoint(0, 0)), a->size());
            const QRect rb(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (ra.intersects(rb))
                out << describe(a) + QStringLiteral(" covers ") + describe(b);
        }
    return out;
}

class DesktopMainWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SKIP_WITHOUT_DESKTOP();
    }

    // The control's place on the screen.
    static QRect onScreen(const QWidget* control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); }
};

TEST_F(DesktopMainWindow, AStoredSizeLargerThanTheScreenFitsItWithTheFrame)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const StoredMainPlacement cases[] = {
        {"far too large, no place stored", "", "", "60000", "30000"},
        {"far too large, at the top left", "0", "0", "60000", "30000"},
        {"as high as the screen, placed low", "1500", "6000", "16000", "11520"},
    };
    for (const StoredMainPlacement& c : cases) {
        SCOPED_TRACE(c.what);
        w.reset();
        storeMainPlacement(c, dir);
        w = std::make_unique<MainWindow>();
        w->setUp();
        showFramed(w.get());
        // The title bar is part of what must fit.
        EXPECT_LT(frameOf(w.get()).top(), w->geometry().top());
        EXPECT_TRUE(room.contains(frameOf(w.get()))) << ::testing::PrintToString(frameOf(w.get()));
        EXPECT_TRUE(room.contains(onScreen(w->statusBar()))) << ::testing::PrintToString(onScreen(w->statusBar()));
        EXPECT_TRUE(room.contains(onScreen(aboutButton())));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(DesktopMainWindow, RestartedThreeTimesTheWindowOpensWhereItWasClosed)
{
    QRect first;
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        w = std::make_unique<MainWindow>();
        w->setUp();
        showFramed(w.get());
        if (start == 1)
            first = frameOf(w.get());
        else
            EXPECT_EQ(frameOf(w.get()), first);
        EXPECT_TRUE(w->close());
        // Each start is a process of its own, which begins without the skin.
        applySkin(false);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DesktopMainWindow, WithoutTheSkinNoControlCoversAnotherAtAnyStart)
{
    TempDir files;
    files.write(QStringLiteral("a.txt"));
    files.write(QStringLiteral("b.txt"));
    for (int start = 1; start <= 20; ++start) {
        SCOPED_TRACE(start);
        // A first start each time: nothing stored.
        w.reset();
        resetSettingsStore(dir.file(QStringLiteral("start%1.ini").arg(start)));
        w = std::make_unique<MainWindow>();
        w->setUp();
        showFramed(w.get());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_TRUE(skinBox()->isChecked());
        EXPECT_EQ(overlaps(*w), QStringList()) << "with the skin";
        QTest::keyClicks(sourceFolderEdit(), files.path());
        QTest::keyClick(sourceFolderEdit(), Qt::Key_Return);
        ASSERT_EQ(w->fileGrid()->recordCount(), 2);
        QTest::mouseClick(skinBox(), Qt::LeftButton);
        ASSERT_FALSE(skinBox()->isChecked());
        waitSettled(w.get());
        const QStringList found = overlaps(*w);
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        // The list keeps the room the column beside it leaves.
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DesktopMainWindow, TheBrowseDialogStartsAtTheFieldsFolderOrAtHome)
{
    installWidgetDesktop();
    TempDir folder;
    struct Case {
        const char* what;
        QString field;
        QString startsAt;
    };
    const Case cases[] = {
        {"an empty field", QString(), QDir::homePath()},
        {"a folder in the field", folder.path() + QLatin1Char('/'), folder.path()},
    };
    w->setUp();
    showFramed(w.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sourceFolderEdit()->setText(c.field);
        QString startedAt;
        answerNextDialog<QFileDialog>([&](QFileDialog& d) {
            startedAt = d.directory().absolutePath();
            d.reject();
        });
        QTest::mouseClick(control<QPushButton>("browseSourceButton"), Qt::LeftButton);
        EXPECT_EQ(startedAt, QDir(c.startsAt).absolutePath());
        // Cancelled: the field keeps its text.
        EXPECT_EQ(sourceFolderEdit()->text(), c.field);
    }
    platform::setDesktopServices(nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::test
