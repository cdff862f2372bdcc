#pragma once
// Checks shared by the tests of the program's small windows: every caption
// whole at the size the window opens with, a link clicked as a user clicks
// it, standard error captured.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

#include "app/settings_store.h"
#include "app/widgets/window_config.h"
#include "support/temp_dir.h"

namespace brindle::test {

// The control of the window with this objectName; a missing one fails the test.
template <class T = QWidget>
T* controlOf(const QWidget& window, const char* name)
{
    T* c = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A window's stored position, in pixels: written as a user's earlier run left
// it, read back as the window stored it.
inline void storePosition(PlacementWindow window, QPoint pixels)
{
    const QString section = placementSection(window);
    settingsStore().write(section, QStringLiteral("MainLeft"),
                          QString::number(twipsFromPixels(pixels.x(), screenTwipsPerPixelX())));
    settingsStore().write(section, QStringLiteral("MainTop"),
                          QString::number(twipsFromPixels(pixels.y(), screenTwipsPerPixelY())));
}
inline QPoint storedPosition(PlacementWindow window)
{
    const QString section = placementSection(window);
    return QPoint(pixelsFromTwips(settingsStore().read(section, QStringLiteral("MainLeft")).toDouble(),
                                  screenTwipsPerPixelX()),
                  pixelsFromTwips(settingsStore().read(section, QStringLiteral("MainTop")).toDouble(),
                                  screenTwipsPerPixelY()));
}

// Every label and button of the shown window has the room its text needs
// (a word-wrapped label at its width), and lies wholly inside the window.
inline void expectNoCaptionClipped(const QWidget& window)
{
    const QRect inside = window.rect();
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(c);
        const auto* button = qobject_cast<const QAbstractButton*>(c);
        if ((!label && !button) || !c->isVisible())
            continue;
        const std::string name = c->objectName().toStdString();
        if (label && label->wordWrap()) {
            EXPECT_GE(c->height(), label->heightForWidth(c->width())) << name;
        } else if (!(label && !label->pixmap().isNull())) {
            EXPECT_GE(c->width(), c->sizeHint().width()) << name;
            EXPECT_GE(c->height(), c->sizeHint().height()) << name;
        }
        const QRect where(c->mapTo(&window, QPoint(0, 0)), c->size());
        EXPECT_TRUE(inside.contains(where)) << name;
    }
}

// A click in the middle of the control, as a user's mouse gives it.
inline void clickOn(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

// Standard error sent to a file while it lives.
class CapturedStandardError {
public:
    CapturedStandardError() : path_(dir_.file(QStringLiteral("stderr.txt")))
    {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* f = std::fopen(path_.toLocal8Bit().constData(), "w");
        ::dup2(::fileno(f), 2);
        std::fclose(f);
    }
    ~CapturedStandardError() { restore(); }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    QString text()
    {
        restore();
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    TempDir dir_;
    QString path_;
    int saved_ = -1;
};

}  // namespace brindle::test
