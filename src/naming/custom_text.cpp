/*
 * Checks a literal item's custom text: an empty text is refused with its own message, any other by
 * containsInvalidFileChars.
 */
#include "naming/custom_text.h"

#include "app/path_helpers.h"
#include "app/prompts.h"

namespace brindle {

bool customTextAccepted(const QString& text)
{
    if (text.isEmpty()) {
        prompts().message(QStringLiteral("The text field is empty."), MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
    return !containsInvalidFileChars(text);
}

}  // namespace brindle
