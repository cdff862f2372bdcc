#include "app/widgets/message_box_prompts.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/widgets/window_config.h"

namespace brindle {

namespace {

// The height the lines of `text` take at `width` in `font`, wrapped at word
// boundaries, and inside a word that is wider than the line: no less than
// the box's own label takes at that width or wider.
int wrappedHeight(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1) * QFontMetrics(font).lineSpacing();
}

// Keeps a box's whole frame on its screen when it opens and each time it
// grows (its details opened), moving it up or left as far as needed. The
// frame is known only once the window manager has framed the box: until
// then it is looked at again shortly, for a while.
class FrameOnScreenKeeper : public QObject {
public:
    explicit FrameOnScreenKeeper(QWidget* box) : QObject(box), box_(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == box_ && (e->type() == QEvent::Show || e->type() == QEvent::Resize) && box_->isVisible()) {
            looks_ = 0;
            lookSoon();
        }
        return false;
    }

private:
    void lookSoon()
    {
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(20, this, [this] {
                pending_ = false;
                keepOnScreen();
            });
        }
    }

    void keepOnScreen()
    try {
        const ErrorScope scope("MessageBoxPrompts.keepOnScreen");
        const QWindow* handle = box_->windowHandle();
        if (!box_->isVisible() || !handle || !handle->screen())
            return;
        if (handle->frameMargins().isNull()) {
            // Not framed yet; without a window manager never.
            if (++looks_ <= kLooks)
                lookSoon();
            return;
        }
        const QRect room = handle->screen()->availableGeometry();
        const QRect frame = handle->frameGeometry();
        QPoint shift;
        if (frame.bottom() > room.bottom())
            shift.ry() = room.bottom() - frame.bottom();
        if (frame.right() > room.right())
            shift.rx() = room.right() - frame.right();
        shift.rx() = std::max(shift.x(), room.left() - frame.left());
        shift.ry() = std::max(shift.y(), room.top() - frame.top());
        if (!shift.isNull())
            box_->move(box_->pos() + shift);
    } catch (...) {
        reportCaughtError();
    }

    static constexpr int kLooks = 50;
    QWidget* box_;
    int looks_ = 0;
    bool pending_ = false;
};

QString moreLinesText(qsizetype more)
{
    return more == 1 ? QStringLiteral("... and 1 more line: \"Show Details...\" shows the whole message.")
                     : QStringLiteral("... and %1 more lines: \"Show Details...\" shows the whole message.").arg(more);
}

}  // namespace

QString fitMessageToScreen(QMessageBox& box, const QString& text)
{
    new FrameOnScreenKeeper(&box);
    const QScreen* screen = box.screen();
    if (!screen) {
        box.setText(text);
        return text;
    }
    const QRect room = screen->availableGeometry();
    // The narrowest the box is when its text wraps; what is left of it
    // beside the icon and the margins.
    const int boxWidth = std::min(room.width() / 2, 500);
    const int iconWidth = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const int textWidth = std::max(100, boxWidth - iconWidth - 80);
    const QFont font = box.font();
    const int lineHeight = QFontMetrics(font).lineSpacing();

    // The box around its text: frame, icon row, buttons and margins (an
    // icon taller than a line counts twice: the estimate errs on the safe
    // side).
    const QMargins frame = expectedFrameMargins(&box);
    box.setText(QStringLiteral("X"));
    const int around = box.sizeHint().height() - lineHeight;
    const int whole = wrappedHeight(text, font, textWidth);
    if (whole + around + frame.top() + frame.bottom() <= room.height()) {
        box.setText(text);
        return text;
    }

    // Too tall: the details hold the whole text and scroll; the box shows
    // the lines that fit with the details opened, and how many more there are.
    box.setDetailedText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    int details = 6 * lineHeight;
    if (const auto* edit = box.findChild<QTextEdit*>())
        details = std::max(details, (edit->parentWidget() ? edit->parentWidget() : edit)->sizeHint().height());
    const int budget = room.height() - frame.top() - frame.bottom() - around - details - 2 * lineHeight;

    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    QString shown;
    int used = 0;
    qsizetype kept = 0;
    for (; kept < lines.size(); ++kept) {
        const int h = wrappedHeight(lines[kept], font, textWidth);
        if (used + h > budget)
            break;
        used += h;
        shown += lines[kept] + QLatin1Char('\n');
    }
    if (kept == 0) {
        // One line taller than the screen: as much of it as fits.
        const QString& first = lines.first();
        qsizetype low = 0;
        qsizetype high = first.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (wrappedHeight(first.left(mid), font, textWidth) <= budget)
                low = mid;
            else
                high = mid - 1;
        }
        shown = first.left(low) + QStringLiteral("...\n");
        shown += lines.size() == 1 ? QStringLiteral("\"Show Details...\" shows the whole message.")
                                   : moreLinesText(lines.size() - 1);
    } else if (kept < lines.size()) {
        shown += moreLinesText(lines.size() - kept);
    } else {
        shown.chop(1);
    }
    box.setText(shown);
    return shown;
}

QMessageBox::Icon messageBoxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons messageBoxButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

MsgAnswer messageBoxAnswer(int clicked, MsgButtons buttons)
{
    switch (clicked) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
    }
    // Closed without a button: never read as a "yes".
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: break;
    }
    return MsgAnswer::Cancel;
}

MsgAnswer MessageBoxPrompts::message(const QString& text, MsgIcon icon, MsgButtons buttons)
{
    QMessageBox box(messageBoxIcon(icon), programTitle(), QString(), messageBoxButtons(buttons),
                    QApplication::activeWindow());
    fitMessageToScreen(box, text);
    // The first button is the default one, as the Enter key expects, unless
    // the question asks for No.
    if (buttons == MsgButtons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    else
        box.setDefaultButton(buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? QMessageBox::Yes
                                                                                               : QMessageBox::Ok);
    return messageBoxAnswer(box.exec(), buttons);
}

void installMessageBoxPrompts()
{
    static MessageBoxPrompts boxes;
    setPrompts(&boxes);
}

ErrorSink messageBoxErrorSink()
{
    return [](const QString& text) {
        std::fputs(text.toLocal8Bit().constData(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        prompts().message(text, MsgIcon::Critical, MsgButtons::Ok);
    };
}

}  // namespace brindle
