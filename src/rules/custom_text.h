#pragma once
// The custom text of a literal pattern item: what the custom text dialog
// accepts.

#include <QString>

namespace brindle {

// The characters that a file name may not hold, in the order the warning lists them.
inline const QString kInvalidFileChars = QStringLiteral("\\/:*?\"<>|");
// The warning that lists them.
QString invalidFileCharsMessage();

// The dialog's OK test: an empty text is refused with "The text field is
// empty."; a text holding one of the invalid characters with the warning that
// lists them. Returns true when the text is accepted, exactly as typed.
bool customTextAccepted(const QString& text);

}  // namespace brindle
