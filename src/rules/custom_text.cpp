/*
 * Checks text the user typed for use in file names: empty text and text holding any character of
 * kInvalidFileChars are refused with a message box, the latter listing every refused character.
 */
#include "rules/custom_text.h"

#include <QStringList>

#include "app/prompts.h"

namespace brindle {

QString invalidFileCharsMessage()
{
    QStringList listed;
    for (QChar c : kInvalidFileChars)
        listed << QString(c);
    return QStringLiteral("A filename cannot contain any of the following characters:\r\n") +
           listed.join(QLatin1Char(' '));
}

bool customTextAccepted(const QString& text)
{
    if (text.isEmpty()) {
        prompts().message(QStringLiteral("The text field is empty."), MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
    // The first bad character stops the check, so only one message appears.
    for (QChar c : text) {
        if (kInvalidFileChars.contains(c)) {
            prompts().message(invalidFileCharsMessage(), MsgIcon::Exclamation, MsgButtons::Ok);
            return false;
        }
    }
    return true;
}

}  // namespace brindle
