#pragma once
// The manual's statements checked on the real window. Each test names the
// manual's section in its suite (ManualLoadingFiles, ManualUndo, ...) and
// first finds the words it checks in that section, so that a statement and
// its test are found from each other, and a statement reworded or dropped
// shows up here.

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include "filelist/file_grid.h"
#include "filelist/widgets/file_grid_view.h"
#include "filelist/widgets/file_list_panel.h"
#include "main_window_fixture.h"
#include "naming/widgets/pattern_editor.h"
#include "support/widgets/ui_answers.h"

namespace brindle::test {

inline QString readText(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

inline QString manualSource() { return readText(QStringLiteral(BRINDLE_MANUAL_SOURCE)); }

// The text of the manual's section with this heading (## or ###), up to the
// next heading, with every run of blanks and line breaks as one blank.
inline QString manualSection(const QString& heading)
{
    const QString manual = manualSource();
    static const QRegularExpression headingLine(QStringLiteral("^#{2,3} (.+)$"),
                                                QRegularExpression::MultilineOption);
    for (auto it = headingLine.globalMatch(manual); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) != heading)
            continue;
        const qsizetype next = manual.indexOf(QRegularExpression(QStringLiteral("\n#")), m.capturedEnd());
        return manual.mid(m.capturedEnd(), next < 0 ? -1 : next - m.capturedEnd()).simplified();
    }
    return {};
}

class ManualTest : public MainWindowRunTest {
protected:
    void SetUp() override
    {
        MainWindowRunTest::SetUp();
        w->setUp();
        w->show();
    }

    // The manual's section says these words (blanks and line breaks as one).
    static void expectManualSays(const char* heading, const char* words)
    {
        const QString section = manualSection(QString::fromUtf8(heading));
        ASSERT_FALSE(section.isEmpty()) << "no section " << heading;
        EXPECT_TRUE(section.contains(QString::fromUtf8(words).simplified()))
            << "the section \"" << heading << "\" no longer says: " << words;
    }

    QTabBar* patternTabs() const { return control<QTabBar>("patternTabs"); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    static void click(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
    }
    // Replaces the field's text as a user does: select all, type.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    void loadFolder(const QString& folder)
    {
        typeInto(sourceFolderEdit(), folder);
        click(loadButton());
    }
    // A click on the pattern strip's tab with this caption.
    void selectPatternTab(const QString& caption)
    {
        for (int i = 0; i < patternTabs()->count(); ++i)
            if (patternTabs()->tabText(i).trimmed() == caption) {
                QTest::mouseClick(patternTabs(), Qt::LeftButton, {}, patternTabs()->tabRect(i).center());
                ASSERT_EQ(patternTabs()->currentIndex(), i);
                return;
            }
        FAIL() << "no tab " << caption.toStdString();
    }
    QStringList tabCaptions() const
    {
        QStringList out;
        for (int i = 0; i < patternTabs()->count(); ++i)
            out << patternTabs()->tabText(i).trimmed();
        return out;
    }
    // Picks an entry of an insert button's menu.
    void insertPiece(const char* insertButton, const QString& entry)
    {
        chooseInNextMenu(entry);
        click(button(insertButton));
    }
    // The one shown control of this name (each name pane has its own).
    template <class T>
    T* shown(const char* name) const
    {
        for (T* c : w->findChildren<T*>(QString::fromLatin1(name)))
            if (c->isVisible())
                return c;
        ADD_FAILURE() << "no visible " << name;
        return nullptr;
    }
    // Picks a list entry with the keyboard: Home, then Down until it shows.
    static void pick(QComboBox* list, const QString& entry)
    {
        ASSERT_NE(list, nullptr);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < list->count() && list->currentText() != entry; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), entry);
    }

    FileGridView* gridView() const { return w->fileListPanel()->gridView(); }
    // A column of the rows as the list shows them, top to bottom (inside
    // their groups).
    QStringList shownColumn(int column) const
    {
        QStringList out;
        const QAbstractItemModel* m = gridView()->model();
        const auto walk = [&](const QModelIndex& parent, const auto& self) -> void {
            for (int r = 0; r < m->rowCount(parent); ++r) {
                const QModelIndex i = m->index(r, 0, parent);
                if (m->rowCount(i) > 0)
                    self(i, self);
                else if (w->fileGrid()->recordAt(i) >= 0)
                    out << m->index(r, column, parent).data().toString();
            }
        };
        walk(QModelIndex(), walk);
        return out;
    }
    QStringList shownNames() const { return shownColumn(ItemSourceName); }
    int recordNamed(const QString& name) const
    {
        for (int i = 0; i < w->fileGrid()->recordCount(); ++i)
            if (w->fileGrid()->record(i).sourceName == name)
                return i;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }
    void clickCheckBoxOf(const QString& name)
    {
        const QModelIndex check = w->fileGrid()->indexOfRecord(recordNamed(name), ItemCheck);
        QTest::mouseClick(gridView()->viewport(), Qt::LeftButton, {}, gridView()->visualRect(check).center());
    }
    void clickHeading(int column)
    {
        QHeaderView* header = gridView()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    }
};

}  // namespace brindle::test
