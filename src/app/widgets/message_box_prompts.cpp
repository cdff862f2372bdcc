#include "app/widgets/message_box_prompts.h"

#include <QApplication>

#include <cstdio>

namespace brindle {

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
    QMessageBox box(messageBoxIcon(icon), programTitle(), text, messageBoxButtons(buttons),
                    QApplication::activeWindow());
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
