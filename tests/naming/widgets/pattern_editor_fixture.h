/*
 * Builds a host widget that holds a PatternEditor with its option panes below it, on a settings
 * store reset to a file in a temporary folder, with reported errors collected into a list. SetUp
 * and TearDown bracket each test, and a test calls load or loadNumberFieldItems before it touches
 * the tabs or lists. The lookup helpers find controls by objectName and report a failed
 * expectation when one is absent. The number-field helpers pair each digits-only field with its
 * tab, its pane and a function that reads the value from the item at that tab, so a test can
 * compare what a field shows with what the editor stored. The rules-changed global and a count of
 * rulesChanged signals together tell whether rename waits for a preview.
 */
#pragma once
// A pattern editor with its option panes on screen, on a fresh settings store
// with errors caught for inspection, and helpers that work it as a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

#include "app/error.h"
#include "app/globals.h"
#include "app/settings_store.h"
#include "naming/widgets/item_option_panes.h"
#include "naming/widgets/pattern_editor.h"
#include "naming/widgets/rule_panes.h"
#include "support/fake_prompts.h"
#include "support/temp_dir.h"
#include "support/widgets/ui_answers.h"

namespace brindle::test {

class PatternEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own settings file inside dir, so choices stored by an earlier test
        // don't carry over.
        resetSettingsStore(dir.file(QStringLiteral("s.ini")));
        // Errors are collected instead of shown; tests end by expecting the list to be empty, and
        // print it joined by newlines when it is not.
        setErrorSink([this](const QString& t) { errors << t; });
        // Cleared before the editor is built so that only the test's own steps can set the mark.
        gRulesChanged = false;
        host = std::make_unique<QWidget>();
        // The editor is owned by host through its parent; the raw pointer stays valid until
        // TearDown resets host.
        editor = new PatternEditor(host.get());
        auto* column = new QVBoxLayout(host.get());
        column->addWidget(editor);
        // The panes are laid out under the editor so they are on screen and shownPane can check
        // which one is visible.
        column->addWidget(editor->optionPanes());
        host->resize(900, 500);
        // Counts every rulesChanged signal; renameWaitsForPreview needs this count as well as the
        // global mark.
        QObject::connect(editor, &PatternEditor::rulesChanged, [this] { ++rulesChanges; });
    }
    void TearDown() override
    {
        // The widgets are deleted first, while the error sink and settings store they were built
        // with are still in place.
        host.reset();
        setErrorSink(nullptr);
        resetSettingsStore();
        gRulesChanged = false;
    }

    // The window's set-up steps: the lists, then the default pattern (or no item).
    void load(bool defaultPattern = true)
    {
        // Order of the window's set-up: lists before the default pattern.
        editor->fillLists();
        if (defaultPattern)
            editor->insertDefaultPattern();
        host->show();
        // Handles the pending show and layout events so that visibility and geometry are settled
        // before a test inspects them.
        QCoreApplication::processEvents();
    }

    template <class T>
    T* control(const char* name) const
    {
        // Searches all descendants of the editor; a missing control fails the test with its name
        // but still returns null.
        T* c = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QTabBar* patternTabs() const { return control<QTabBar>("patternTabs"); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    void click(const char* buttonName) { QTest::mouseClick(button(buttonName), Qt::LeftButton); }
    QMenu* insertMenu(bool right) const { return control<QMenu>(right ? "insertRightMenu" : "insertLeftMenu"); }

    // The user opens "Insert left" / "Insert right" and picks the entry.
    void insertLeft(const char* caption)
    {
        // The menu choice is set up before the click that opens the menu.
        chooseInNextMenu(QString::fromUtf8(caption));
        click("insertLeftButton");
    }
    void insertRight(const char* caption)
    {
        chooseInNextMenu(QString::fromUtf8(caption));
        click("insertRightButton");
    }
    void select(int tab) { patternTabs()->setCurrentIndex(tab); }

    // A pane of the option panes and its controls, by objectName.
    QGroupBox* pane(const char* name) const
    {
        auto* p = editor->optionPanes()->findChild<QGroupBox*>(QString::fromLatin1(name));
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    template <class T>
    static T* in(QWidget* pane, const char* name)
    {
        T* c = pane->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    NameRulePane namePane(const char* paneName) const
    {
        QGroupBox* p = pane(paneName);
        NameRulePane n;
        n.caseLabel = in<QLabel>(p, "caseLabel");
        n.caseList = in<QComboBox>(p, "caseList");
        n.rulePages = in<QTabWidget>(p, "rulePages");
        n.removeModeList = in<QComboBox>(p, "removeModeList");
        n.removeNLabel = in<QLabel>(p, "removeNLabel");
        n.removeNEdit = in<QLineEdit>(p, "removeNEdit");
        n.removeKLabel = in<QLabel>(p, "removeKLabel");
        n.removeKEdit = in<QLineEdit>(p, "removeKEdit");
        n.removeTextLabel = in<QLabel>(p, "removeTextLabel");
        n.removeTextEdit = in<QLineEdit>(p, "removeTextEdit");
        // Looked up without in<>, so a pane without a reset button is not reported as a failure.
        n.resetButton = p->findChild<QPushButton*>(QStringLiteral("resetButton"));
        n.replaceWhatLabel = in<QLabel>(p, "replaceWhatLabel");
        n.replaceWhatEdit = in<QLineEdit>(p, "replaceWhatEdit");
        n.replaceWithLabel = in<QLabel>(p, "replaceWithLabel");
        n.replaceWithEdit = in<QLineEdit>(p, "replaceWithEdit");
        n.addModeList = in<QComboBox>(p, "addModeList");
        n.addNLabel = in<QLabel>(p, "addNLabel");
        n.addNEdit = in<QLineEdit>(p, "addNEdit");
        n.addText1Label = in<QLabel>(p, "addText1Label");
        n.addText1Edit = in<QLineEdit>(p, "addText1Edit");
        n.addText2Label = in<QLabel>(p, "addText2Label");
        n.addText2Edit = in<QLineEdit>(p, "addText2Edit");
        return n;
    }
    DatePane datePane(const char* paneName) const
    {
        QGroupBox* p = pane(paneName);
        DatePane d;
        for (int i = 0; i < 3; ++i)
            d.partLists[size_t(i)] = in<QComboBox>(p, QStringLiteral("partList%1").arg(i).toLatin1().constData());
        d.separatorLabel = in<QLabel>(p, "separatorLabel");
        d.separatorEdit = in<QLineEdit>(p, "separatorEdit");
        d.sampleLabel = in<QLabel>(p, "sampleLabel");
        return d;
    }
    CounterPane counterPane() const
    {
        QGroupBox* p = pane("counterOptions");
        CounterPane c;
        c.startLabel = in<QLabel>(p, "startLabel");
        c.startEdit = in<QLineEdit>(p, "startEdit");
        c.digitsLabel = in<QLabel>(p, "digitsLabel");
        c.digitsList = in<QComboBox>(p, "digitsList");
        c.restartPerGroupBox = in<QCheckBox>(p, "restartPerGroupBox");
        c.sampleLabel = in<QLabel>(p, "sampleLabel");
        c.noteLabel = in<QLabel>(p, "noteLabel");
        return c;
    }
    // The one option pane shown, by its object name.
    QString shownPane() const
    {
        QStringList shown;
        // Only direct children of the panes container count; when more than one is visible the
        // names are joined with commas, so a test expecting a single name shows the mix.
        for (QGroupBox* p : editor->optionPanes()->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
            if (p->isVisible())
                shown << p->objectName();
        return shown.join(QLatin1Char(','));
    }

    // The objectName of the pane that shows a kind of options.
    static QString paneOf(ItemOptions options)
    {
        switch (options) {
        case ItemOptions::None: return QStringLiteral("noOptionsPane");
        case ItemOptions::SourceNameRules: return QStringLiteral("sourceNameOptions");
        case ItemOptions::ExtensionRules: return QStringLiteral("extensionOptions");
        case ItemOptions::ParentFolderRules: return QStringLiteral("parentFolderOptions");
        case ItemOptions::FileDateParts: return QStringLiteral("fileDateOptions");
        case ItemOptions::TodayDateParts: return QStringLiteral("todayDateOptions");
        case ItemOptions::Counter: return QStringLiteral("counterOptions");
        }
        // Reached only for a value outside the listed enumerators, giving an empty name.
        return QString();
    }

    // "type caption" of every tab, and of every item with its tab caption.
    QStringList tabs() const
    {
        QStringList out;
        for (int i = 0; i < patternTabs()->count(); ++i)
            out << QStringLiteral("%1 %2").arg(patternTabs()->tabData(i).toInt()).arg(patternTabs()->tabText(i));
        return out;
    }
    QStringList items() const
    {
        QStringList out;
        for (const PatternItem& item : editor->pattern())
            out << QStringLiteral("%1 %2").arg(itemTypeNumber(item.type)).arg(itemCaption(item));
        return out;
    }
    // One item of each type with a number field: tabs 0 to 3 hold the
    // source name, the extension, the parent folder name and a counter.
    void loadNumberFieldItems()
    {
        // Each insertRight adds a tab after the last one, so the four items land on tabs 0 to 3 in
        // this order.
        load(false);
        insertRight("<Source file name>");
        insertRight("<Extension>");
        insertRight("<Parent folder name>");
        insertRight("<Counter>");
    }
    // The ten digits-only fields of loadNumberFieldItems(), each with its tab,
    // pane, name and the number its item holds.
    struct NumberField {
        int tab;
        const char* pane;
        const char* name;
        std::function<int32_t(const PatternItem&)> stored;
    };
    static std::vector<NumberField> numberFields()
    {
        std::vector<NumberField> out;
        int tab = 0;
        // Three name blocks with three fields each, plus the counter's start, make ten fields; the
        // counter's start is index 9.
        for (const auto& [block, pane] : {std::pair{NameBlock::SourceName, "sourceNameOptions"},
                                          std::pair{NameBlock::Extension, "extensionOptions"},
                                          std::pair{NameBlock::ParentFolder, "parentFolderOptions"}}) {
            // The block is copied into the lambda; the RuleBlock returned refers into the item
            // passed in, and any block other than the first two picks parentNameRules.
            const auto rules = [b = block](const PatternItem& i) -> const RuleBlock& {
                return b == NameBlock::SourceName  ? i.sourceNameRules
                       : b == NameBlock::Extension ? i.extensionRules
                                                   : i.parentNameRules;
            };
            out.push_back({tab, pane, "removeNEdit", [rules](const PatternItem& i) { return rules(i).removeCountN; }});
            out.push_back({tab, pane, "removeKEdit", [rules](const PatternItem& i) { return rules(i).removeCountK; }});
            out.push_back({tab, pane, "addNEdit", [rules](const PatternItem& i) { return rules(i).insertCountN; }});
            // One tab per block: source name fields on tab 0, extension on tab 1, parent folder on
            // tab 2.
            ++tab;
        }
        // Tab 3 matches the fourth item that loadNumberFieldItems inserts.
        out.push_back({3, "counterOptions", "startEdit", [](const PatternItem& i) { return i.counterStart; }});
        return out;
    }
    QLineEdit* numberField(const NumberField& f)
    {
        // The tab is selected first, so that the editor shows this item's values in the pane
        // before the field is looked up.
        select(f.tab);
        return in<QLineEdit>(pane(f.pane), f.name);
    }
    // Indexes the pattern by the field's tab, so the pattern needs at least f.tab + 1 items, as
    // loadNumberFieldItems gives.
    int32_t stored(const NumberField& f) const { return f.stored(editor->pattern()[size_t(f.tab)]); }

    // Clears the rules-changed mark, as a completed preview does.
    void previewDone()
    {
        gRulesChanged = false;
        // Both halves are cleared so that renameWaitsForPreview is false until a new change sets
        // them again.
        rulesChanges = 0;
    }
    // Rename waits for a preview: the mark is set and the window was told.
    bool renameWaitsForPreview() const { return gRulesChanged && rulesChanges > 0; }

    // Declared first, so it is destroyed after every other member and the settings file's folder
    // lasts until the end.
    TempDir dir;
    FakePrompts prompts;
    QStringList errors;
    std::unique_ptr<QWidget> host;
    PatternEditor* editor = nullptr;
    // Raised by the rulesChanged connection in SetUp and set back to zero by previewDone.
    int rulesChanges = 0;
};

}  // namespace brindle::test
