#pragma once
// A main window with the rule editor's set-up installed, and helpers that
// choose an entry of a popup menu without showing it and answer the next
// modal dialog.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <functional>

#include "app/widgets/popup_menu.h"
#include "main_window_fixture.h"

namespace brindle::test {

// Runs `answer` on the next modal dialog of type D once its event loop runs.
template <class D>
void answerNextDialog(std::function<void(D&)> answer)
{
    QTimer::singleShot(0, [answer] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr) << "no dialog to answer";
        answer(*d);
    });
}

class RuleEditorTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        gItemInserted = false;
        gItemType = 0;
        MainWindow::installRuleEditorHooks(w->hooks);
    }

    // Set-up with the default pattern (or without any item).
    void load(bool defaultPattern = true)
    {
        if (!defaultPattern)
            w->hooks.defaultPattern = nullptr;
        w->Form_Load();
        w->show();
        QCoreApplication::processEvents();
    }

    // The next popup the window shows runs the entry with this id.
    void choose(int id)
    {
        w->popupShower = [id](QMenu& menu, const QPoint&) {
            for (QAction* a : menu.actions())
                if (commandIdOf(a) == id) {
                    a->trigger();
                    return;
                }
            ADD_FAILURE() << "no entry " << id;
        };
    }
    void insertLeft(int id)
    {
        choose(id);
        w->vbInsertLeft_Click();
    }
    void insertRight(int id)
    {
        choose(id);
        w->bnInsertRight_Click();
    }
    void select(int tab) { w->tabConstructor->setCurrentIndex(tab); }

    // "type caption" of every tab, and of every record with its tab caption.
    QStringList tabs() const
    {
        QStringList out;
        for (int i = 0; i < w->tabConstructor->count(); ++i)
            out << QStringLiteral("%1 %2").arg(w->tabConstructor->tabData(i).toInt()).arg(w->tabConstructor->tabText(i));
        return out;
    }
    QStringList records() const
    {
        QStringList out;
        for (const ConstrItem& item : w->arrConstr)
            out << QStringLiteral("%1 %2").arg(item.ItemType).arg(itemCaption(item));
        return out;
    }
    // Clears the rules-changed mark, as a completed preview does.
    void previewDone()
    {
        gSettingsChanged = false;
        w->bnRename->setEnabled(true);
    }
    bool renameWaitsForPreview() const { return gSettingsChanged && !w->bnRename->isEnabled(); }
};

}  // namespace brindle::test
