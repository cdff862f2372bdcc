#pragma once
// Answers to the modal parts of a window the way a user gives them: pick an
// entry of the popup menu that opens next, answer the next modal dialog.
//
// Each answer waits, at every pass of whichever event loop runs, until its
// menu or dialog is open: a menu's entry may open a dialog, and the two
// answers can be set up in either order before the click that opens the menu.
// An answer whose menu or dialog never opens fails the test.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace brindle::test {

// Runs `answer` once `ready` holds.
inline void whenReady(std::function<bool()> ready, std::function<void()> answer, const char* what)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, ready, answer, what] {
        if (ready()) {
            timer->stop();
            timer->deleteLater();
            answer();
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "nothing opened to answer: " << what;
        }
    });
    timer->start(0);
}

// Runs `answer` on the next modal dialog of type D.
template <class D>
void answerNextDialog(std::function<void(D&)> answer)
{
    whenReady([] { return qobject_cast<D*>(QApplication::activeModalWidget()) != nullptr; },
              [answer] { answer(*qobject_cast<D*>(QApplication::activeModalWidget())); }, "dialog");
}

// The entries of a menu as shown: captions, "-" for a separator.
inline QStringList menuEntries(const QMenu& menu)
{
    QStringList out;
    for (const QAction* a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// The entry of a menu with this caption, nullptr when it has none.
inline QAction* menuEntry(const QMenu& menu, const QString& caption)
{
    for (QAction* a : menu.actions())
        if (!a->isSeparator() && a->text() == caption)
            return a;
    return nullptr;
}

// In the next popup menu, records its entries into `entries` (when given),
// then picks the entry with this caption as a user does with the keyboard;
// an empty caption closes the menu without picking anything.
inline void chooseInNextMenu(const QString& caption, QStringList* entries = nullptr)
{
    whenReady([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
              [caption, entries] {
                  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                  if (entries)
                      *entries = menuEntries(*menu);
                  if (caption.isEmpty()) {
                      QTest::keyClick(menu, Qt::Key_Escape);
                      return;
                  }
                  QAction* entry = menuEntry(*menu, caption);
                  if (!entry) {
                      ADD_FAILURE() << "no entry " << caption.toStdString();
                      menu->close();
                      return;
                  }
                  menu->setActiveAction(entry);
                  QTest::keyClick(menu, Qt::Key_Return);
              },
              "menu");
}

// Clicks the dialog's button with this caption.
inline void clickButton(QWidget& dialog, const QString& caption)
{
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == caption) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// A right click on a view's row as the mouse gives it: press, release and
// the context menu event, on the row scrolled into view. Answer the menu it
// opens with chooseInNextMenu() first.
inline void rightClickRow(QAbstractItemView* view, const QModelIndex& row)
{
    view->scrollTo(row);
    const QPoint at = view->visualRect(row).center();
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
}

}  // namespace brindle::test
