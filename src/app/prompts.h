#pragma once
// Message boxes reach the engine through this interface, so that tests can
// answer them without a display and never hang. The windows install a
// QMessageBox-based implementation at start-up.

#include <QString>

namespace brindle {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
// YesNoDefaultNo: Yes and No with No as the default button (Enter answers
// No), for questions whose Yes replaces or deletes something.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows text with the program's title as caption and returns the answer.
    virtual MsgAnswer message(const QString& text, MsgIcon icon, MsgButtons buttons) = 0;
};

// The installed implementation; without one, messages go to standard error and
// the answer is the first button (Ok or Yes).
Prompts& prompts();
// Installs p (not owned); nullptr restores the fallback.
void setPrompts(Prompts* p);

// The caption of every message box.
QString programTitle();

}  // namespace brindle
