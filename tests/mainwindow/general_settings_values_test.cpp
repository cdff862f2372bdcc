// How a stored general setting becomes a number, and which numbers a check
// box and a list take.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/error.h"
#include "mainwindow/general_settings.h"

using namespace brindle;

namespace {

// storedInteger reads a 16-bit whole number. Surrounding spaces are allowed, and halves round to
// even: 2.5 gives 2, 3.5 gives 4. Values outside -32768 to 32767 raise kErrOverflow. Text that is
// not a single finite number, including empty text, raises kErrTypeMismatch.
TEST(GeneralSettingValues, AStoredWholeNumberIsReadAsTheProgramWroteIt)
{
    struct Case {
        const char* text;
        int32_t error;  // 0: reads as `value`
        int value;
    };
    const Case cases[] = {
        {"0", 0, 0},          {"1", 0, 1},           {" 2 ", 0, 2},         {"-1", 0, -1},
        {"2.5", 0, 2},        {"3.5", 0, 4},         {"-32768", 0, -32768}, {"32767", 0, 32767},
        {"32768", kErrOverflow, 0}, {"-32769", kErrOverflow, 0}, {"1e9", kErrOverflow, 0},
        {"abc", kErrTypeMismatch, 0}, {"", kErrTypeMismatch, 0}, {"1 2", kErrTypeMismatch, 0},
        {"inf", kErrTypeMismatch, 0}, {"nan", kErrTypeMismatch, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const int16_t v = storedInteger(QString::fromLatin1(c.text));
            EXPECT_EQ(c.error, 0);
            EXPECT_EQ(v, c.value);
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, c.error);
        }
    }
}

// A check box value may only be 0, 1 or 2, with 2 also read as true. A list index must lie in 0 to
// count minus 1. Anything else raises kErrInvalidPropertyValue, and a call that returns normally
// is reported as a failure.
TEST(GeneralSettingValues, ABoxTakesZeroOneOrTwoAndAListOnlyItsOwnPositions)
{
    EXPECT_FALSE(checkBoxValue(0));
    EXPECT_TRUE(checkBoxValue(1));
    EXPECT_TRUE(checkBoxValue(2));
    EXPECT_EQ(listIndexValue(0, 3), 0);
    EXPECT_EQ(listIndexValue(2, 3), 2);
    for (const auto& refused : std::vector<std::function<void()>>{
             [] { checkBoxValue(3); }, [] { checkBoxValue(-1); }, [] { listIndexValue(3, 3); },
             [] { listIndexValue(7, 3); }, [] { listIndexValue(-1, 3); }}) {
        try {
            refused();
            ADD_FAILURE() << "accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, kErrInvalidPropertyValue);
        }
    }
}

}  // namespace
