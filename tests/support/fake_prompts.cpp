/*
 * Records each prompt and replies from the queued answers before falling back to a default.
 */
#include "support/fake_prompts.h"

namespace brindle::test {

FakePrompts::FakePrompts() { setPrompts(this); }
FakePrompts::~FakePrompts() { setPrompts(nullptr); }

MsgAnswer FakePrompts::message(const QString& text, MsgIcon icon, MsgButtons buttons)
{
    shown.append({text, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With no queued answer, the Yes/No button sets answer Yes and every other set answers Ok.
    const bool yesFirst = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ||
                          buttons == MsgButtons::YesNoDefaultNo;
    return yesFirst ? MsgAnswer::Yes : MsgAnswer::Ok;
}

}  // namespace brindle::test
