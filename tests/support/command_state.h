#pragma once
// What a test of an engine command starts from and leaves behind: no cancel
// request, the rules marked changed (as after an edit), no saved error, and
// the error reports collected in `reported` instead of shown.

#include <QString>
#include <QStringList>

#include "app/error.h"
#include "app/globals.h"

namespace brindle::test {

class CommandState {
public:
    CommandState()
    {
        gCancel = false;
        gRulesChanged = true;
        setErrorSink([this](const QString& text) { reported << text; });
        savedError() = SavedError{};
    }
    ~CommandState()
    {
        setErrorSink(nullptr);
        savedError() = SavedError{};
        gCancel = false;
    }
    CommandState(const CommandState&) = delete;
    CommandState& operator=(const CommandState&) = delete;

    QStringList reported;
};

}  // namespace brindle::test
