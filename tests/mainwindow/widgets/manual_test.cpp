// The user's manual (docs/manual.md, built into help/index.html) against the
// program: the page is built from the Markdown, every main-window caption the
// manual names is on the window, and the worked example, done step by step on
// the real window over a temp folder, gives the names the manual promises.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include "filelist/file_grid.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "manual_fixture.h"
#include "naming/widgets/custom_text_dialog.h"
#include "naming/widgets/pattern_editor.h"
#include "support/widgets/ui_answers.h"

namespace brindle::test {
namespace {

// The captions the manual marks as the main window's: **"Caption"**.
QStringList namedCaptions(const QString& manual)
{
    QStringList captions;
    static const QRegularExpression marked(QStringLiteral(R"re(\*\*"([^"]+)"\*\*)re"));
    for (auto it = marked.globalMatch(manual); it.hasNext();)
        captions << it.next().captured(1);
    captions.removeDuplicates();
    return captions;
}

// Every caption the window shows or offers: controls, tabs, list entries,
// menu entries and the file list's column headings.
QSet<QString> windowCaptions(const MainWindow& w)
{
    QSet<QString> captions;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<const QAbstractButton*>(c))
            captions << shownCaption(b->text());
        else if (auto* l = qobject_cast<const QLabel*>(c))
            captions << shownCaption(l->text());
        else if (auto* g = qobject_cast<const QGroupBox*>(c))
            captions << shownCaption(g->title());
        else if (auto* bar = qobject_cast<const QTabBar*>(c))
            for (int i = 0; i < bar->count(); ++i)
                captions << shownCaption(bar->tabText(i));
        else if (auto* list = qobject_cast<const QComboBox*>(c))
            for (int i = 0; i < list->count(); ++i)
                captions << list->itemText(i);
    }
    for (const QAction* a : w.findChildren<QAction*>())
        captions << shownCaption(a->text());
    const FileGrid* grid = w.fileGrid();
    for (int column = 0; column < grid->columnCount(); ++column)
        captions << grid->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return captions;
}

TEST(Manual, TheHelpPageIsBuiltFromTheMarkdown)
{
    const QString page = readText(QFileInfo(QStringLiteral(BRINDLE_EXECUTABLE)).absolutePath() +
                                  QStringLiteral("/help/index.html"));
    const QString manual = manualSource();
    EXPECT_TRUE(page.contains(QStringLiteral("<style>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Brindle manual</h1>")));
    // Every section of the Markdown is a heading of the page.
    static const QRegularExpression section(QStringLiteral("^## (.+)$"), QRegularExpression::MultilineOption);
    int sections = 0;
    for (auto it = section.globalMatch(manual); it.hasNext(); ++sections) {
        const QString heading = it.next().captured(1).toHtmlEscaped();
        EXPECT_TRUE(page.contains(QStringLiteral("<h2>") + heading + QStringLiteral("</h2>"))) << heading.toStdString();
    }
    EXPECT_GE(sections, 6);
}

TEST_F(MainWindowTest, EveryCaptionTheManualNamesIsOnTheWindow)
{
    w->setUp();
    const QSet<QString> onWindow = windowCaptions(*w);
    const QStringList named = namedCaptions(manualSource());
    // The manual names most of the window; a broken marker would name none.
    EXPECT_GE(named.size(), 30);
    for (const QString& caption : named)
        EXPECT_TRUE(onWindow.contains(caption)) << "the manual names \"" << caption.toStdString()
                                                << "\", which the window does not show";
}

// The worked example's files: "before -> after", one a line, in the first
// code block of the section "A first run".
QList<std::pair<QString, QString>> workedExample(const QString& manual)
{
    const qsizetype at = manual.indexOf(QStringLiteral("\n## A first run"));
    const qsizetype open = manual.indexOf(QStringLiteral("```"), at);
    const qsizetype close = manual.indexOf(QStringLiteral("```"), open + 3);
    QList<std::pair<QString, QString>> files;
    if (at < 0 || open < 0 || close < 0)
        return files;
    const QStringList lines = manual.mid(open, close - open).split(QLatin1Char('\n'));
    static const QRegularExpression renamed(QStringLiteral(R"(^(\S.*\S)\s+->\s+(\S.*\S)\s*$)"));
    for (const QString& line : lines)
        if (const QRegularExpressionMatch m = renamed.match(line); m.hasMatch())
            files.append({m.captured(1), m.captured(2)});
    return files;
}

class ManualExample : public ManualTest {
protected:
    void clickButton(const char* name) { click(button(name)); }
};

TEST_F(ManualExample, TheWorkedExampleGivesTheNamesItPromises)
{
    const QList<std::pair<QString, QString>> example = workedExample(manualSource());
    ASSERT_EQ(example.size(), 4);
    QStringList before, after;
    for (const auto& [from, to] : example) {
        files.write(from, from.toUtf8());
        before << from;
        after << to;
    }
    before.sort();
    after.sort();
    w->setUp();
    w->show();

    // 1, 2: the folder, the mask, the load.
    QTest::keyClicks(sourceFolderEdit(), files.path());
    QTest::keyClicks(includeMaskEdit(), QStringLiteral("*.jpg"));
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    ASSERT_EQ(w->fileGrid()->recordCount(), 3);
    // 3: sort by the name's heading.
    QHeaderView* header = w->fileListPanel()->gridView()->header();
    const int column = ItemSourceName;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2));
    // 4: the pattern.
    selectPatternTab(QStringLiteral("<Source file name>"));
    clickButton("deleteItemButton");
    selectPatternTab(QStringLiteral("."));
    chooseInNextMenu(QStringLiteral("Custom text"));
    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("textEdit")), QStringLiteral("Holiday_"));
        QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("textEdit")), Qt::Key_Return);
    });
    clickButton("insertLeftButton");
    chooseInNextMenu(QStringLiteral("<Counter>"));
    clickButton("insertRightButton");
    // 5: the extension in lowercase, picked by typing in the list.
    selectPatternTab(QStringLiteral("<Extension>"));
    QComboBox* letterCase = shown<QComboBox>("caseList");
    ASSERT_NE(letterCase, nullptr);
    QTest::keyClicks(letterCase, QStringLiteral("l"));
    EXPECT_EQ(letterCase->currentText(), QStringLiteral("lowercase"));
    // 6, 7: preview and rename.
    QTest::mouseClick(previewButton(), Qt::LeftButton);
    ASSERT_TRUE(renameButton()->isEnabled());
    QTest::mouseClick(renameButton(), Qt::LeftButton);
    EXPECT_EQ(files.files(), after);
    // The rows the example pairs: each file got the name beside it.
    for (const auto& [from, to] : example)
        EXPECT_EQ(readText(files.file(to)), from) << to.toStdString();
    // 8: undo.
    QTest::mouseClick(undoButton(), Qt::LeftButton);
    EXPECT_EQ(files.files(), before);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::test
