// The preview reads the pattern once per run (search texts folded, date and
// number formats parsed): a second preview after the user changed an option
// must use the new option, and every row of one preview the same one.

#include "naming/preview.h"

#include <gtest/gtest.h>

#include <functional>

namespace brindle {
namespace {

// Only the pump is set; these tests check names, not progress.
CommandProgress quietProgress()
{
    CommandProgress p;
    p.pump = [] {};
    return p;
}

// Source name, "_", file date, "_", counter, ".", extension.
Pattern datedCounterPattern()
{
    Pattern p{newPatternItem(PatternItemType::SourceName, {}), newPatternItem(PatternItemType::Text, QStringLiteral("_")),
              newPatternItem(PatternItemType::FileDate, {}),   newPatternItem(PatternItemType::Text, QStringLiteral("_")),
              newPatternItem(PatternItemType::Counter, {}),    newPatternItem(PatternItemType::Text, QStringLiteral(".")),
              newPatternItem(PatternItemType::Extension, {})};
    // Blanks in the source name become underscores.
    p[0].sourceNameRules.replaceWhat = QStringLiteral(" ");
    p[0].sourceNameRules.replaceWith = QStringLiteral("_");
    // Here mm is the month, which gives 2024-03-05; after an hour code it means minutes, as a
    // later step shows.
    p[2].fileDateFormat = QStringLiteral("yyyy-mm-dd");
    p[4].counterStart = 1;
    p[4].counterFormat = QStringLiteral("0000");
    return p;
}

QStringList newNames(const FileGrid& grid)
{
    QStringList out;
    for (int i = 0; i < grid.recordCount(); ++i)
        out << grid.record(i).newName;
    return out;
}

TEST(PreviewPreparedTest, EachPreviewUsesTheOptionsAsTheyAreWhenItStarts)
{
    FileGrid grid;
    // Every row has the same stamp, 2024-03-05 14:07:09, so the rows differ only in name and
    // counter.
    const LocalStamp stamp = LocalStamp::fromParts(2024, 3, 5, 14, 7, 9);
    for (const char* name : {"Foo bar.TXT", "Ober Ofen.txt", "ÖL öl.Jpg"})
        grid.appendRecord(QStringLiteral("pics"), QStringLiteral("/data/pics/"), QString::fromUtf8(name), stamp, 1,
                          QStringLiteral("File"));
    grid.redisplay();
    Pattern pattern = datedCounterPattern();
    PreviewOptions options;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);

    struct Step {
        const char* change;
        std::function<void()> apply;
        QStringList names;
    };
    // The steps apply in order to the same pattern and options, so each inherits the earlier
    // changes: steps three and four still use the date format and counter start of step two.
    const Step steps[] = {
        {"as set up", [] {},
         {"Foo_bar_2024-03-05_0001.TXT", "Ober_Ofen_2024-03-05_0002.txt", QString::fromUtf8("ÖL_öl_2024-03-05_0003.Jpg")}},
        {"another search text (found ignoring case), date format and counter format",
         [&] {
             // "o" matches either case, so "Foo" becomes "F00" and "Ober" becomes "0ber". Changing
             // the search text drops the blank-to-underscore rule, so blanks stay.
             pattern[0].sourceNameRules.replaceWhat = QStringLiteral("o");
             pattern[0].sourceNameRules.replaceWith = QStringLiteral("0");
             // nn gives minutes and the escaped h prints a literal h: 14h07.
             pattern[2].fileDateFormat = QStringLiteral("dd.mm.yy hh\\hnn");
             pattern[4].counterStart = 1234;
             // #,##0 groups thousands with the locale's separator: 1,234 in US English.
             pattern[4].counterFormat = QStringLiteral("#,##0");
         },
         {"F00 bar_05.03.24 14h07_1,234.TXT", "0ber 0fen_05.03.24 14h07_1,235.txt",
          QString::fromUtf8("ÖL öl_05.03.24 14h07_1,236.Jpg")}},
        {"a non-ASCII search text",
         [&] {
             // Case folding reaches non-ASCII letters: both Ö and ö become oe, while the other
             // names no longer match and come out unchanged.
             pattern[0].sourceNameRules.replaceWhat = QString::fromUtf8("ö");
             pattern[0].sourceNameRules.replaceWith = QStringLiteral("oe");
         },
         {"Foo bar_05.03.24 14h07_1,234.TXT", "Ober Ofen_05.03.24 14h07_1,235.txt",
          QStringLiteral("oeL oel_05.03.24 14h07_1,236.Jpg")}},
        {"a removal instead of the replacement, another locale, minutes after the hour",
         [&] {
             // Clearing the search text switches replacement off. "BAR" is then removed ignoring
             // case, leaving "Foo " with its trailing blank.
             pattern[0].sourceNameRules.replaceWhat.clear();
             pattern[0].sourceNameRules.removeMode = RemoveMode::Text;
             pattern[0].sourceNameRules.textToRemove = QStringLiteral("BAR");
             pattern[2].fileDateFormat = QStringLiteral("dd/mm/yyyy h mm");
             // The German locale gives the date dots where the format has slashes, and dots
             // between thousands: 05.03.2024 and 1.234.
             options.locale = QLocale(QLocale::German, QLocale::Germany);
         },
         {"Foo _05.03.2024 14 07_1.234.TXT", "Ober Ofen_05.03.2024 14 07_1.235.txt",
          QString::fromUtf8("ÖL öl_05.03.2024 14 07_1.236.Jpg")}},
        {"the first options again",
         [&] {
             // A fresh pattern brings back the first options and a counter that starts at 1.
             pattern = datedCounterPattern();
             options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
         },
         {"Foo_bar_2024-03-05_0001.TXT", "Ober_Ofen_2024-03-05_0002.txt", QString::fromUtf8("ÖL_öl_2024-03-05_0003.Jpg")}},
    };
    for (const Step& step : steps) {
        step.apply();
        ASSERT_EQ(previewNewNames(grid, pattern, quietProgress(), options), CommandOutcome::Completed) << step.change;
        // New names are compared in record order, and all three rows are checked.
        EXPECT_EQ(newNames(grid), step.names) << step.change;
    }
}

TEST(PreviewPreparedTest, FileDatesAreTheStampsFieldsOnEitherSideOf1970)
{
    FileGrid grid;
    // The stamps fall on both sides of 1970, plus one early and one late; LocalStamp() has no
    // usable date.
    const LocalStamp stamps[] = {LocalStamp::fromParts(1969, 12, 31, 23, 59, 59), LocalStamp::fromParts(1970, 1, 1, 0, 0, 0),
                                 LocalStamp::fromParts(1901, 2, 3, 4, 5, 6), LocalStamp::fromParts(2038, 1, 19, 3, 14, 8),
                                 LocalStamp()};
    for (const LocalStamp& stamp : stamps)
        grid.appendRecord(QStringLiteral("d"), QStringLiteral("/d/"), QStringLiteral("f.txt"), stamp, 1, QStringLiteral("T"));
    grid.redisplay();
    Pattern pattern{newPatternItem(PatternItemType::FileDate, {})};
    pattern[0].fileDateFormat = QStringLiteral("yyyy-mm-dd hh.nn.ss");
    ASSERT_EQ(previewNewNames(grid, pattern, quietProgress()), CommandOutcome::Completed);
    // The fields come out as stored, and the empty stamp yields an empty name.
    EXPECT_EQ(newNames(grid), (QStringList{"1969-12-31 23.59.59", "1970-01-01 00.00.00", "1901-02-03 04.05.06",
                                           "2038-01-19 03.14.08", ""}));
}

}  // namespace
}  // namespace brindle
