#pragma once
// A Prompts double: records every message and answers from a queue.

#include <QList>
#include <QString>

#include "app/prompts.h"

namespace brindle::test {

class FakePrompts final : public Prompts {
public:
    struct Shown {
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
    };

    FakePrompts();   // installs itself
    ~FakePrompts() override;  // restores the fallback

    MsgAnswer message(const QString& text, MsgIcon icon, MsgButtons buttons) override;

    QList<Shown> shown;
    // Answers given in order; when empty, the first button's answer.
    QList<MsgAnswer> answers;
};

}  // namespace brindle::test
