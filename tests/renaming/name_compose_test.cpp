/*
 * Tests how a name pattern, an ArrConstr of items, becomes a new file name. composeName joins the
 * piece each item adds for a NameSource, nameElement runs one RuleBlock's rules on one piece, and
 * previewName gives a row's name, an empty name or none by its check state and tag. newNameOf
 * fills a PreviewRow with a fixed date and the English locale, so results don't follow the
 * machine. namePartOf, extensionPartOf and NormalizeExt are checked on their own, since the
 * default pattern's round trip rests on them.
 */
#include "renaming/name_compose.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// Passed to every composition, so no expected name depends on the locale of the machine running
// the tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The pattern the program starts with: source file name, ".", extension.
ArrConstr defaultPattern()
{
    // The dot is a plain text item, so a name with no extension first comes out with a trailing
    // dot, which normalization then drops (see the README case).
    return {newConstrItem(kItemSourceName, {}), newConstrItem(kItemText, QStringLiteral(".")),
            newConstrItem(kItemExtension, {})};
}

// Sets only the source name, folder and today's date; .value() relies on a default row being
// checked and not tagged, which PreviewNameByCheckStateAndTag shows gives a name.
QString newNameOf(const ArrConstr& pattern, const QString& file, const QString& folder = {})
{
    PreviewRow row;
    row.source.sourceName = file;
    row.source.folderName = folder;
    // A fixed today, so date items never follow the clock.
    row.source.today = QDate(2024, 3, 5);
    return previewName(pattern, row, kEnglish).value();
}

TEST(NameComposeTest, DefaultPatternKeepsEveryKindOfName)
{
    const ArrConstr pattern = defaultPattern();
    // Traced through the default pattern: "" gives name part "", then ".", then extension "", so
    // "." normalizes to ""; "a b .txt" keeps its blank because it is not at the end.
    const char* const names[][2] = {
        {"photo.jpg", "photo.jpg"},
        {"README", "README"},              // "README." loses its dot
        {".htaccess", ".htaccess"},        // empty name part, then "." and the extension
        {"archive.tar.gz", "archive.tar.gz"},
        {"name.", "name"},
        {"a b .txt", "a b .txt"},
        {"", ""},
    };
    for (const auto& n : names)
        EXPECT_EQ(newNameOf(pattern, QString::fromUtf8(n[0])), QString::fromUtf8(n[1])) << n[0];
}

// A leading dot gives an empty name part and the rest as extension; a trailing dot gives an empty
// extension; no dot gives no extension at all.
TEST(NameComposeTest, NamePartsSplitAtTheLastDot)
{
    EXPECT_EQ(namePartOf(QStringLiteral("a.b.c")), QStringLiteral("a.b"));
    EXPECT_EQ(extensionPartOf(QStringLiteral("a.b.c")), QStringLiteral("c"));
    EXPECT_EQ(namePartOf(QStringLiteral("README")), QStringLiteral("README"));
    EXPECT_EQ(extensionPartOf(QStringLiteral("README")), QString());
    EXPECT_EQ(namePartOf(QStringLiteral(".htaccess")), QString());
    EXPECT_EQ(extensionPartOf(QStringLiteral(".htaccess")), QStringLiteral("htaccess"));
    EXPECT_EQ(extensionPartOf(QStringLiteral("name.")), QString());
}

// Trailing dots and blanks are stripped repeatedly until neither is last: "x.txt. ." loses ".", "
// " and "." in turn. Runs inside the name ("a..b") and leading blanks (" a") stay.
TEST(NameComposeTest, NormalizeExtTable)
{
    const char* const cases[][2] = {
        {"photo.", "photo"},
        {"photo. ", "photo"},
        {"name ", "name"},
        {"a..b", "a..b"},
        {" a", " a"},
        {"...", ""},
        {" ", ""},
        {"", ""},
        {".htaccess", ".htaccess"},
        {"x.txt. .", "x.txt"},
        {"a . ", "a"},
        {"a. .b", "a. .b"},
        {"a.\t", "a.\t"},        // only U+0020 counts as a blank
        {"tab\t.", "tab\t"},
        {"a\xC2\xA0.", "a\xC2\xA0"},   // so does no other space character
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeExt(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

TEST(NameComposeTest, RulesRunInTheirOrderCaseRemoveReplaceAdd)
{
    ArrConstr pattern = defaultPattern();
    // pattern[0] is the source-name item, whose File block holds its rules; the extension's rules
    // sit in pattern[2]'s Ext block.
    RuleBlock& file = pattern[0].File;
    file.Case = kCaseUpper;             // PHOTO_2024
    file.CutMode = kKeepFirst;          // PHOTO
    file.CutN = 5;
    file.ReplaceWhat = QStringLiteral("ho");   // PhTO (found although in upper case)
    file.ReplaceWith = QStringLiteral("h");
    file.AddMode = kAddBoth;            // [PhTO]
    file.AddText1 = QStringLiteral("[");
    file.AddText2 = QStringLiteral("]");
    pattern[2].Ext.Case = kCaseLower;
    EXPECT_EQ(newNameOf(pattern, QStringLiteral("photo_2024.JPG")), QStringLiteral("[PhTO].jpg"));
}

// The cases show the rule: the add step needs a non-empty piece before removal and, where a
// replacement text is set, a non-empty piece after it; removal alone emptying the piece doesn't
// stop the add.
TEST(NameComposeTest, LengthIsMeasuredBeforeRemovalAndAfterReplacement)
{
    struct Case {
        const char* what;
        void (*setup)(RuleBlock&);
        // The expected result of the rules on the fixed piece "abc".
        const char* element;   // the element of "abc"
    };
    const Case cases[] = {
        {"removal empties, add text stays",
         [](RuleBlock& b) { b.CutMode = kCutStart; b.CutN = 9; b.AddMode = kAddRight; b.AddText1 = QStringLiteral("x"); },
         "x"},
        {"replacement empties, add text goes",
         [](RuleBlock& b) { b.ReplaceWhat = QStringLiteral("ABC"); b.AddMode = kAddRight; b.AddText1 = QStringLiteral("x"); },
         ""},
        {"removal then a replacement that finds nothing: nothing added either",
         [](RuleBlock& b) { b.CutMode = kKeepFirst; b.CutN = 0; b.ReplaceWhat = QStringLiteral("q"); b.AddMode = kAddLeft; b.AddText1 = QStringLiteral("x"); },
         ""},
        {"replacement that lengthens",
         [](RuleBlock& b) { b.ReplaceWhat = QStringLiteral("b"); b.ReplaceWith = QStringLiteral("bbb"); },
         "abbbc"},
    };
    for (const Case& c : cases) {
        RuleBlock b;
        c.setup(b);
        EXPECT_EQ(nameElement(QStringLiteral("abc"), b), QString::fromUtf8(c.element)) << c.what;
    }
    // An empty source adds nothing, add texts included.
    RuleBlock add;
    add.AddMode = kAddLeft;
    add.AddText1 = QStringLiteral(".");
    EXPECT_EQ(nameElement(QString(), add), QString());
    EXPECT_EQ(nameElement(QStringLiteral("txt"), add), QStringLiteral(".txt"));
}

TEST(NameComposeTest, ExtensionElementWithLeadingDotOnlyWhereThereIsAnExtension)
{
    // No text item between the two: the dot comes only from the extension's left add text.
    ArrConstr pattern{newConstrItem(kItemSourceName, {}), newConstrItem(kItemExtension, {})};
    pattern[1].Ext.AddMode = kAddLeft;
    pattern[1].Ext.AddText1 = QStringLiteral(".");
    EXPECT_EQ(newNameOf(pattern, QStringLiteral("a.txt")), QStringLiteral("a.txt"));
    // README's extension is empty, so the add is skipped and the name gets no trailing dot.
    EXPECT_EQ(newNameOf(pattern, QStringLiteral("README")), QStringLiteral("README"));
}

// Traced: the parent name in upper case, the file date in its default form, today with no
// separator, counter 7 in its default four-digit form, the default name pattern, and nothing from
// the unknown item.
TEST(NameComposeTest, EveryItemTypeAddsItsPiece)
{
    ArrConstr pattern{
        newConstrItem(kItemParentName, {}), newConstrItem(kItemText, QStringLiteral("_")),
        newConstrItem(kItemFileDate, {}),   newConstrItem(kItemText, QStringLiteral("_")),
        newConstrItem(kItemTodayDate, {}),  newConstrItem(kItemText, QStringLiteral("_")),
        newConstrItem(kItemCounter, {}),    newConstrItem(kItemText, QStringLiteral("_")),
        newConstrItem(kItemSourceName, {}), newConstrItem(kItemText, QStringLiteral(".")),
        newConstrItem(kItemExtension, {}),
    };
    pattern[0].Parent.Case = kCaseUpper;
    pattern[4].TodaySeparator.clear();
    // Called after the separator changes, so the item's derived date format is rebuilt from it.
    updateDerivedFormats(pattern[4]);
    pattern[6].CounterValue = 7;
    // An item of an unknown type adds nothing, even with text set, so it can't leak "never" into a
    // name.
    ConstrItem unknown;
    unknown.ItemType = 9;
    unknown.ItemText = QStringLiteral("never");
    pattern.push_back(unknown);

    NameSource src;
    src.sourceName = QStringLiteral("photo.jpg");
    src.folderName = QStringLiteral("Holiday");
    src.fileDate = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    src.today = QDate(2025, 12, 31);
    EXPECT_EQ(composeName(pattern, src, kEnglish),
              QStringLiteral("HOLIDAY_2024-03-05_20251231_0007_photo.jpg"));
}

TEST(NameComposeTest, DateItemsWithoutFormatOrDateAddNothing)
{
    ArrConstr pattern{newConstrItem(kItemFileDate, {}), newConstrItem(kItemText, QStringLiteral("|")),
                      newConstrItem(kItemTodayDate, {})};
    NameSource src;
    src.fileDate = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    src.today = QDate(2024, 3, 6);

    // The separator "h" is the hour code; today's date is at midnight.
    pattern[0].DateSeparator = QStringLiteral("h");
    pattern[2].TodaySeparator = QStringLiteral("h");
    updateDerivedFormats(pattern[0]);
    updateDerivedFormats(pattern[2]);
    EXPECT_EQ(composeName(pattern, src, kEnglish), QStringLiteral("202414071405|2024000006"));

    // No file time: the file-date item adds nothing.
    src.fileDate = QDateTime();
    EXPECT_EQ(composeName(pattern, src, kEnglish), QStringLiteral("|2024000006"));

    // Three empty parts: an empty format, nothing added.
    src.fileDate = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    // All three parts zero leave both date items with an empty format, so only the "|" text item
    // remains.
    pattern[0].DatePart1 = pattern[0].DatePart2 = pattern[0].DatePart3 = 0;
    pattern[2].TodayPart1 = pattern[2].TodayPart2 = pattern[2].TodayPart3 = 0;
    updateDerivedFormats(pattern[0]);
    updateDerivedFormats(pattern[2]);
    EXPECT_EQ(composeName(pattern, src, kEnglish), QStringLiteral("|"));
}

// The format sets the zero padding: a value wider than it prints in full (10000), an empty format
// prints plainly, and a negative value keeps its sign in front of the padded digits ("-005").
TEST(NameComposeTest, CounterPrintsItsRunningValueWithItsFormat)
{
    ArrConstr pattern{newConstrItem(kItemCounter, {})};
    struct Case { int32_t value; const char* format; const char* printed; };
    const Case cases[] = {
        {1, "0000", "0001"}, {9999, "0000", "9999"}, {10000, "0000", "10000"},
        {7, "", "7"},        {-5, "000", "-005"},    {-5, "", "-5"},
    };
    for (const Case& c : cases) {
        pattern[0].CounterValue = c.value;
        pattern[0].CounterFormat = QString::fromUtf8(c.format);
        EXPECT_EQ(composeName(pattern, {}, kEnglish), QString::fromUtf8(c.printed));
    }
}

// A checked row gets the composed and normalized name ("x.txt. " becomes "x.txt"), an unchecked
// one an empty name, and a row tagged by the last run no name at all, whatever its check state.
TEST(NameComposeTest, PreviewNameByCheckStateAndTag)
{
    const ArrConstr pattern = defaultPattern();
    PreviewRow row;
    row.source.sourceName = QStringLiteral("x.txt. ");
    EXPECT_EQ(previewName(pattern, row, kEnglish), std::optional<QString>(QStringLiteral("x.txt")));
    row.checked = false;
    EXPECT_EQ(previewName(pattern, row, kEnglish), std::optional<QString>(QString()));
    row.renamedByLastRun = true;
    EXPECT_EQ(previewName(pattern, row, kEnglish), std::nullopt);
    row.checked = true;
    EXPECT_EQ(previewName(pattern, row, kEnglish), std::nullopt);
}

}  // namespace
}  // namespace brindle
