/*
 * Hands out the process-wide Prompts: the one installed through setPrompts, or else a fallback
 * that writes each message to standard error and answers as the default button would.
 */
#include "app/prompts.h"

#include <cstdio>

namespace brindle {

namespace {

class StderrPrompts final : public Prompts {
public:
    MsgAnswer message(const QString& text, MsgIcon, MsgButtons buttons) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(programTitle()), qPrintable(text));
        // Without anyone to ask, the default button answers.
        if (buttons == MsgButtons::YesNoDefaultNo)
            return MsgAnswer::No;
        // YesNo and YesNoCancel answer Yes; Ok and OkCancel answer Ok.
        return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgAnswer::Yes
                                                                                   : MsgAnswer::Ok;
    }
};

Prompts*& slot()
{
    // Not owned, and null until setPrompts installs one.
    static Prompts* p = nullptr;
    return p;
}

}  // namespace

Prompts& prompts()
{
    static StderrPrompts fallback;
    return slot() ? *slot() : fallback;
}

void setPrompts(Prompts* p) { slot() = p; }

QString programTitle() { return QStringLiteral("Brindle"); }

}  // namespace brindle
