// A failed check shows texts as texts in every test program (the printers are
// given to every test source by the build, not by an include of its own).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

TEST(QtPrinters, AFailedCheckShowsTextsAndListsOfTextsAsTheirCharacters)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Año 1.txt")), "\"Año 1.txt\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b c")}), "{\"a\", \"b c\"}");
    EXPECT_EQ(::testing::PrintToString(QStringList{}), "{}");
}

}  // namespace
