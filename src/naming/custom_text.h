#pragma once
// The custom text of a literal pattern item: what the custom text dialog
// accepts.

#include <QString>

namespace brindle {

// The dialog's OK test: an empty text is refused with "The text field is
// empty."; a text holding a character that a file name cannot hold with the
// warning of containsInvalidFileChars (app/path_helpers.h). Returns true when
// the text is accepted, exactly as typed.
bool customTextAccepted(const QString& text);

}  // namespace brindle
