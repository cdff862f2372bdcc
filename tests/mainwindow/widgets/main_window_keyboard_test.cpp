// The main window worked from the keyboard alone, with real key events on
// the real window: where the focus starts, Enter in the folder field, the
// access keys, the order Tab follows and where the focus goes after each
// command.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QTabBar>
#include <QTest>

#include "filelist/file_grid.h"
#include "main_window_fixture.h"
#include "naming/widgets/pattern_editor.h"

namespace brindle::test {
namespace {

class MainWindowKeyboard : public MainWindowRunTest {
protected:
    void SetUp() override
    {
        MainWindowRunTest::SetUp();
        files.write(QStringLiteral("a.txt"));
        files.write(QStringLiteral("b.txt"));
    }
    // The window as a user meets it: set up, shown and active.
    void start()
    {
        w->setUp();
        w->patternEditor()->pattern() = {newPatternItem(PatternItemType::Text, QStringLiteral("k_")),
                                         newPatternItem(PatternItemType::SourceName, QString()),
                                         newPatternItem(PatternItemType::Text, QStringLiteral(".")),
                                         newPatternItem(PatternItemType::Extension, QString())};
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    QString focusName() const { return focus() ? focus()->objectName() : QStringLiteral("<none>"); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus() ? focus() : w.get(), key, modifiers);
    }
    // A button's access key presses it as a click that shows: the click comes
    // a moment after the key, from the event loop.
    static bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 2000)
            QTest::qWait(10);
        return done();
    }
    // The new names of the grid's rows, by source name.
    QStringList newNames() const
    {
        QStringList names;
        for (int i = 0; i < w->fileGrid()->recordCount(); ++i)
            names << w->fileGrid()->record(i).newName;
        names.sort();
        return names;
    }
};

TEST_F(MainWindowKeyboard, TheFocusStartsInTheSourceFolderFieldAndEnterThereLoadsTheFolder)
{
    start();
    EXPECT_EQ(focus(), sourceFolderEdit());
    QTest::keyClicks(sourceFolderEdit(), files.path());
    press(Qt::Key_Return);
    EXPECT_EQ(w->fileGrid()->recordCount(), 2);
    EXPECT_EQ(sourceFolderEdit()->text(), files.path() + QLatin1Char('/'));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowKeyboard, EnterInAnEmptyFolderFieldDoesNothing)
{
    start();
    press(Qt::Key_Return);
    EXPECT_EQ(w->fileGrid()->recordCount(), 0);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainWindowKeyboard, EachCommandHandsTheFocusToTheNextStep)
{
    start();
    QTest::keyClicks(sourceFolderEdit(), files.path());
    press(Qt::Key_Return);
    // Load, then Space after Space: preview, rename, undo.
    EXPECT_EQ(focus(), previewButton());
    press(Qt::Key_Space);
    EXPECT_EQ(newNames(), QStringList({QStringLiteral("k_a.txt"), QStringLiteral("k_b.txt")}));
    EXPECT_EQ(focus(), renameButton());
    press(Qt::Key_Space);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("k_a.txt"), QStringLiteral("k_b.txt")}));
    EXPECT_EQ(focus(), undoButton());
    press(Qt::Key_Space);
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(focus(), previewButton());
    // The layout toggle never got the focus: the editor is still there.
    EXPECT_FALSE(w->wideListLayout().isWide());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A folder typed relative to the folder the program was started in, as in a
// shell: it loads as a full path and the run and undo work on it.
TEST_F(MainWindowKeyboard, ARelativeFolderTypedAndEnteredLoadsRenamesAndUndoes)
{
    const QString started = QDir::currentPath();
    const QFileInfo folder(files.path());
    ASSERT_TRUE(QDir::setCurrent(folder.absolutePath()));
    start();
    QTest::keyClicks(sourceFolderEdit(), QStringLiteral("./") + folder.fileName());
    press(Qt::Key_Return);
    EXPECT_EQ(sourceFolderEdit()->text(), folder.absoluteFilePath() + QLatin1Char('/'));
    EXPECT_EQ(w->fileGrid()->recordCount(), 2);
    press(Qt::Key_Space);  // preview
    press(Qt::Key_Space);  // rename
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("k_a.txt"), QStringLiteral("k_b.txt")}));
    EXPECT_TRUE(prompts.shown.isEmpty());
    press(Qt::Key_Space);  // undo
    EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_TRUE(prompts.shown.isEmpty());
    ASSERT_TRUE(QDir::setCurrent(started));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowKeyboard, EscapeStopsARunningCommand)
{
    for (int i = 0; i < 20; ++i)
        files.write(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    start();
    QTest::keyClicks(sourceFolderEdit(), files.path());
    press(Qt::Key_Return);
    press(Qt::Key_Space);  // preview
    ASSERT_EQ(focus(), renameButton());
    int pumps = 0;
    w->eventPump = [&] {
        QCoreApplication::processEvents();
        // The user presses Escape while the run lets events through.
        if (++pumps == 3) {
            press(Qt::Key_Escape);
            EXPECT_TRUE(waitFor([] { return gCancel; }));
        }
    };
    press(Qt::Key_Space);  // rename, stopped by Escape
    EXPECT_EQ(files.files().filter(QStringLiteral("k_")).size(), 2);
    EXPECT_FALSE(cancelButton()->isEnabled());
    EXPECT_TRUE(renameButton()->isEnabled());
}

// The access key of a caption, "" when it has none.
QString accessKey(const QString& caption)
{
    return QKeySequence::mnemonic(caption).toString(QKeySequence::PortableText);
}

// Every access key shown at once on the window, with the controls that
// carry it.
QMap<QString, QStringList> shownAccessKeys(const QWidget& window)
{
    QMap<QString, QStringList> keys;
    auto add = [&](const QString& caption, const QString& where) {
        const QString key = accessKey(caption);
        if (!key.isEmpty())
            keys[key] << where;
    };
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&window))
            continue;
        if (auto* b = qobject_cast<const QAbstractButton*>(c))
            add(b->text(), c->objectName());
        else if (auto* l = qobject_cast<const QLabel*>(c); l && l->buddy())
            add(l->text(), c->objectName());
        else if (auto* g = qobject_cast<const QGroupBox*>(c))
            add(g->title(), c->objectName());
        else if (auto* bar = qobject_cast<const QTabBar*>(c))
            for (int i = 0; i < bar->count(); ++i)
                add(bar->tabText(i), bar->parentWidget()->objectName() + QStringLiteral(" tab ") + QString::number(i));
    }
    return keys;
}

TEST_F(MainWindowKeyboard, AccessKeysAreUniqueOnEveryPage)
{
    start();
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("patternTabs"));
    for (int page = 0; page < w->folderPages()->count(); ++page) {
        w->folderPages()->setCurrentIndex(page);
        for (int item = 0; item < tabs->count(); ++item) {
            tabs->setCurrentIndex(item);
            const QMap<QString, QStringList> keys = shownAccessKeys(*w);
            EXPECT_GE(keys.size(), 19) << "page " << page;
            for (auto it = keys.begin(); it != keys.end(); ++it)
                EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " on page " << page << ": "
                                                << it.value().join(QStringLiteral(", ")).toStdString();
        }
    }
}

TEST_F(MainWindowKeyboard, AccessKeysReachTheirControls)
{
    start();
    QTest::keyClicks(sourceFolderEdit(), files.path());
    // A check box toggles, a label's key goes to its field, a tab's key opens
    // its page, a button's key presses it.
    const bool subfolders = includeSubfoldersBox()->isChecked();
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return includeSubfoldersBox()->isChecked() != subfolders; }));
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(focus(), includeMaskEdit());
    press(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(focusName(), QStringLiteral("excludeMaskEdit"));
    press(Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(focusName(), QStringLiteral("groupByList"));
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(w->folderPages()->currentIndex(), 1);
    press(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(w->folderPages()->currentIndex(), 2);
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w->folderPages()->currentIndex(), 0);
    press(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return w->fileGrid()->recordCount() == 2; }));
    press(Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return newNames() == QStringList({"k_a.txt", "k_b.txt"}); }));
    press(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return files.files() == QStringList({"k_a.txt", "k_b.txt"}); }));
    press(Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return files.files() == QStringList({"a.txt", "b.txt"}); }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowKeyboard, TabFollowsTheLayout)
{
    start();
    QTest::keyClicks(sourceFolderEdit(), files.path());
    press(Qt::Key_Return);  // Preview and the grid are usable now
    sourceFolderEdit()->setFocus();
    // Once round the window with Tab.
    QStringList stops;
    for (int i = 0; i < 80 && (stops.isEmpty() || focus() != sourceFolderEdit()); ++i) {
        stops << focusName();
        press(Qt::Key_Tab);
    }
    ASSERT_EQ(focus(), sourceFolderEdit()) << stops.join(QLatin1Char(' ')).toStdString();
    // The stops that mark the regions, in the order they must come: the
    // left column top to bottom (folder page, pattern strip and its buttons,
    // the selected item's options), the command column, the file list
    // panel with its layout toggle, the bottom row left to right.
    const QStringList landmarks = {
        "sourceFolderEdit", "browseSourceButton", "includeSubfoldersBox", "includeMaskEdit", "excludeMaskEdit",
        "patternTabs", "insertLeftButton", "insertRightButton", "moveLeftButton", "moveRightButton",
        "deleteItemButton", "conflictsButton", "caseList", "loadFileListButton", "previewButton",
        "pathColumnBox", "sizeColumnBox", "typeColumnBox", "dateColumnBox", "groupByList", "gridView",
        "wideListButton", "aboutButton", "helpButton", "enableSkinBox", "templateList", "saveTemplateButton",
        "deleteTemplateButton"};
    QStringList seen;
    for (const QString& s : stops)
        if (landmarks.contains(s) && !seen.contains(s))
            seen << s;
    EXPECT_EQ(seen, landmarks) << stops.join(QLatin1Char(' ')).toStdString();
    // The selected item's options come right after the pattern's buttons.
    EXPECT_EQ(stops.indexOf(QStringLiteral("caseList")), stops.indexOf(QStringLiteral("conflictsButton")) + 1)
        << stops.join(QLatin1Char(' ')).toStdString();
}

TEST_F(MainWindowKeyboard, TheWindowShowsBrindlesIcon)
{
    start();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Brindle"));
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_FALSE(w->windowIcon().pixmap(32, 32).isNull());
    // The same art as the file the install rules place for the desktop.
    EXPECT_FALSE(programIcon().pixmap(64, 64).isNull());
}

TEST_F(MainWindowKeyboard, TheNarrowButtonsSayWhatTheyDo)
{
    start();
    EXPECT_FALSE(control("browseSourceButton")->toolTip().isEmpty());
    EXPECT_FALSE(control("browseOutputButton")->toolTip().isEmpty());
    const QString narrowTip = wideListButton()->toolTip();
    EXPECT_FALSE(narrowTip.isEmpty());
    wideListButton()->click();
    EXPECT_FALSE(wideListButton()->toolTip().isEmpty());
    EXPECT_NE(wideListButton()->toolTip(), narrowTip);
}

}  // namespace
}  // namespace brindle::test
