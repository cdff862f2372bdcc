#pragma once
// The program's message boxes: the Prompts interface shown as QMessageBox
// windows with the program's title as caption, and a plain error sink (a
// critical box) for a program that has no error window; Brindle itself
// installs the error window's sink (app/widgets/error_window.h).

#include <QMessageBox>

#include "app/error.h"
#include "app/prompts.h"

namespace brindle {

class MessageBoxPrompts final : public Prompts {
public:
    MsgAnswer message(const QString& text, MsgIcon icon, MsgButtons buttons) override;
};

// How a box's parts map onto QMessageBox; the answer to a box closed without
// a button (Esc, the close box) is that of its cancelling button.
QMessageBox::Icon messageBoxIcon(MsgIcon icon);
QMessageBox::StandardButtons messageBoxButtons(MsgButtons buttons);
MsgAnswer messageBoxAnswer(int clicked, MsgButtons buttons);

// Puts `text` into the box so that the box fits its screen with its buttons,
// and returns what it shows. A text too tall for the screen shows the lines
// that fit, then how many more there are; the whole text is the box's
// detailed text ("Show Details..."), which scrolls. The frame the window
// manager adds counts, and the box moves to keep it on the screen when it
// opens and when its details open.
QString fitMessageToScreen(QMessageBox& box, const QString& text);

// Installs one program-wide MessageBoxPrompts as prompts().
void installMessageBoxPrompts();

// Writes the error text to standard error, then shows it in a critical
// message box through prompts().
ErrorSink messageBoxErrorSink();

}  // namespace brindle
