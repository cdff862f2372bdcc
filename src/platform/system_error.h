#pragma once
// The system's own words for an error code of a platform call.

#include <QString>

namespace brindle::platform {

// The message for an errno value on one line, in the user's language where the
// C library has a translation; "" when the system knows no message for the code.
QString systemErrorMessage(int code);

}  // namespace brindle::platform
