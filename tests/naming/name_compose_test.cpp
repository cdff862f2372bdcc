/*
 * Checks how a new file name is built from a Pattern, a list of items that each add one piece:
 * source name, extension, text, parent folder, file date, today's date or counter. nameElement
 * runs one RuleBlock over a part in the order letter case, removal, replacement, added text.
 * composeName joins the pieces of a whole pattern for a NameSource. previewName applies this to a
 * PreviewRow, trims trailing dots and blanks, and answers by check state and tag. PreviewReader
 * fills the NameSource from a FileRow, and the byte cases pass through platform::decodeName and
 * encodeName.
 */
#include "naming/name_compose.h"

#include "filelist/file_row.h"
#include "platform/names.h"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// A fixed locale, so printed dates and numbers do not follow the machine's settings.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The pattern the program starts with: source file name, ".", extension.
Pattern defaultPattern()
{
    // Source name, the text ".", then the extension: "photo.jpg" gives "photo" + "." + "jpg".
    return {newPatternItem(PatternItemType::SourceName, {}), newPatternItem(PatternItemType::Text, QStringLiteral(".")),
            newPatternItem(PatternItemType::Extension, {})};
}

// A row built here is checked and untagged, so previewName gives a value; value() would throw for
// a row that gives none.
QString newNameOf(const Pattern& pattern, const QString& file, const QString& folder = {})
{
    PreviewRow row;
    row.source.sourceName = file;
    row.source.folderName = folder;
    row.source.today = QDate(2024, 3, 5);
    return previewName(pattern, row, kEnglish).value();
}

TEST(NameComposeTest, DefaultPatternKeepsEveryKindOfName)
{
    const Pattern pattern = defaultPattern();
    // Traces: "name." gives "name" + "." + "" = "name..", trimmed to "name"; "a b .txt" splits
    // into "a b " and "txt" and is joined back unchanged.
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

TEST(NameComposeTest, NamePartsSplitAtTheLastDot)
{
    // Only the last dot splits. With no dot, the whole text is the name part and the extension is
    // empty; a leading dot leaves an empty name part.
    EXPECT_EQ(namePartOf(QStringLiteral("a.b.c")), QStringLiteral("a.b"));
    EXPECT_EQ(extensionPartOf(QStringLiteral("a.b.c")), QStringLiteral("c"));
    EXPECT_EQ(namePartOf(QStringLiteral("README")), QStringLiteral("README"));
    EXPECT_EQ(extensionPartOf(QStringLiteral("README")), QString());
    EXPECT_EQ(namePartOf(QStringLiteral(".htaccess")), QString());
    EXPECT_EQ(extensionPartOf(QStringLiteral(".htaccess")), QStringLiteral("htaccess"));
    EXPECT_EQ(extensionPartOf(QStringLiteral("name.")), QString());
}

TEST(NameComposeTest, TrimTrailingDotsAndBlanksTable)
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
    // Only a trailing run of "." and " " goes: "x.txt. ." loses its last three characters, while
    // dots and blanks inside, as in "a. .b", stay.
    for (const auto& c : cases)
        EXPECT_EQ(trimTrailingDotsAndBlanks(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

TEST(NameComposeTest, RulesRunInTheirOrderCaseRemoveReplaceAdd)
{
    Pattern pattern = defaultPattern();
    // The rules of the source-name item apply only to the name part "photo_2024"; the extension
    // has its own block on item 2.
    RuleBlock& file = pattern[0].sourceNameRules;
    file.letterCase = LetterCase::Upper;       // PHOTO_2024
    file.removeMode = RemoveMode::KeepFirst;       // PHOTO
    file.removeCountN = 5;
    file.replaceWhat = QStringLiteral("ho");   // PhTO (found although in upper case)
    file.replaceWith = QStringLiteral("h");
    file.addMode = AddMode::Both;            // [PhTO]
    file.textToAdd = QStringLiteral("[");
    file.textToAddRight = QStringLiteral("]");
    pattern[2].extensionRules.letterCase = LetterCase::Lower;
    // Item 1 adds the "." between the two parts, and the extension "JPG" is lowered to "jpg".
    EXPECT_EQ(newNameOf(pattern, QStringLiteral("photo_2024.JPG")), QStringLiteral("[PhTO].jpg"));
}

TEST(NameComposeTest, LengthIsMeasuredBeforeRemovalAndAfterReplacement)
{
    struct Case {
        const char* what;
        void (*setup)(RuleBlock&);
        const char* element;   // the element of "abc"
    };
    // The added text depends on which rule emptied the element. After a removal alone it is still
    // added; once a replacement rule is set, even one that finds nothing, an empty result gets
    // none. "ABC" matches "abc" regardless of letter case.
    const Case cases[] = {
        {"removal empties, add text stays",
         [](RuleBlock& b) { b.removeMode = RemoveMode::FromStart; b.removeCountN = 9; b.addMode = AddMode::Right; b.textToAdd = QStringLiteral("x"); },
         "x"},
        {"replacement empties, add text goes",
         [](RuleBlock& b) { b.replaceWhat = QStringLiteral("ABC"); b.addMode = AddMode::Right; b.textToAdd = QStringLiteral("x"); },
         ""},
        {"removal then a replacement that finds nothing: nothing added either",
         [](RuleBlock& b) { b.removeMode = RemoveMode::KeepFirst; b.removeCountN = 0; b.replaceWhat = QStringLiteral("q"); b.addMode = AddMode::Left; b.textToAdd = QStringLiteral("x"); },
         ""},
        {"replacement that lengthens",
         [](RuleBlock& b) { b.replaceWhat = QStringLiteral("b"); b.replaceWith = QStringLiteral("bbb"); },
         "abbbc"},
    };
    for (const Case& c : cases) {
        RuleBlock b;
        c.setup(b);
        EXPECT_EQ(nameElement(QStringLiteral("abc"), b), QString::fromUtf8(c.element)) << c.what;
    }
    // An empty source adds nothing, add texts included.
    RuleBlock add;
    add.addMode = AddMode::Left;
    add.textToAdd = QStringLiteral(".");
    EXPECT_EQ(nameElement(QString(), add), QString());
    EXPECT_EQ(nameElement(QStringLiteral("txt"), add), QStringLiteral(".txt"));
}

// A part of a name that is not valid UTF-8 through its rules, by its bytes:
// rules that give back what they read leave the bytes as they were; rules
// that change the part write it as UTF-8, except the five bytes that have no
// Western character, which stay the bytes they were.
TEST(NameComposeTest, BytesThatAreNotUtf8StayUnlessTheRulesChangeThePart)
{
    struct Case {
        const char* what;
        QByteArray source;
        void (*setup)(RuleBlock&);
        QByteArray element;
    };
    const Case cases[] = {
        {"no rule", "caf\xE9", [](RuleBlock&) {}, "caf\xE9"},
        {"a text added alone", "caf\xE9",
         [](RuleBlock& b) { b.addMode = AddMode::Right; b.textToAdd = QStringLiteral("!"); }, "caf\xE9!"},
        {"a replacement that finds nothing", "caf\xE9",
         [](RuleBlock& b) { b.replaceWhat = QStringLiteral("x"); b.replaceWith = QStringLiteral("y"); }, "caf\xE9"},
        {"a replacement that finds nothing, a text added", "caf\xE9",
         [](RuleBlock& b) {
             b.replaceWhat = QStringLiteral("x");
             b.addMode = AddMode::Left;
             b.textToAdd = QStringLiteral("1 ");
         },
         "1 caf\xE9"},
        {"a replacement by the text found", "caf\xE9",
         [](RuleBlock& b) { b.replaceWhat = QStringLiteral("CAF"); b.replaceWith = QStringLiteral("caf"); }, "caf\xE9"},
        {"a replacement that changes the case of what it finds", "CAF\xE9",
         [](RuleBlock& b) { b.replaceWhat = QStringLiteral("caf"); b.replaceWith = QStringLiteral("caf"); },
         "caf\xC3\xA9"},
        {"a replacement of the Western character", "caf\xE9",
         [](RuleBlock& b) { b.replaceWhat = QStringLiteral("\u00C9"); b.replaceWith = QStringLiteral("e"); }, "cafe"},
        {"a removal of a text that does not occur", "caf\xE9",
         [](RuleBlock& b) { b.removeMode = RemoveMode::Text; b.textToRemove = QStringLiteral("q"); }, "caf\xE9"},
        {"a removal of no characters", "caf\xE9",
         [](RuleBlock& b) { b.removeMode = RemoveMode::FromEnd; b.removeCountN = 0; }, "caf\xE9"},
        {"keeping more characters than there are", "caf\xE9",
         [](RuleBlock& b) { b.removeMode = RemoveMode::KeepFirst; b.removeCountN = 9; }, "caf\xE9"},
        {"a removal that takes the ASCII", "caf\xE9",
         [](RuleBlock& b) { b.removeMode = RemoveMode::FromStart; b.removeCountN = 1; }, "af\xC3\xA9"},
        {"lower case on a part in lower case", "caf\xE9", [](RuleBlock& b) { b.letterCase = LetterCase::Lower; },
         "caf\xE9"},
        {"lower case on a part in upper case", "CAF\xC9", [](RuleBlock& b) { b.letterCase = LetterCase::Lower; },
         "caf\xC3\xA9"},
        {"upper case on a part in lower case", "caf\xE9", [](RuleBlock& b) { b.letterCase = LetterCase::Upper; },
         "CAF\xC3\x89"},
        {"upper case on a part in upper case", "CAF\xC9", [](RuleBlock& b) { b.letterCase = LetterCase::Upper; },
         "CAF\xC9"},
        {"first letter upper on a part so written", "Caf\xE9",
         [](RuleBlock& b) { b.letterCase = LetterCase::FirstUpper; }, "Caf\xE9"},
        {"first letter upper on a part in lower case", "caf\xE9",
         [](RuleBlock& b) { b.letterCase = LetterCase::FirstUpper; }, "Caf\xC3\xA9"},
        {"a byte without a Western character in a changed part", "a\x81\xE9z\x8D\x8F\x90\x9D",
         [](RuleBlock& b) { b.replaceWhat = QStringLiteral("z"); b.replaceWith = QStringLiteral("Z"); },
         "a\x81\xC3\xA9Z\x8D\x8F\x90\x9D"},
        {"upper case past a byte without a Western character", "\x81x\xE9",
         [](RuleBlock& b) { b.letterCase = LetterCase::Upper; },
         "\x81X\xC3\x89"},
        {"a removal that leaves a byte without a Western character", "ab\x90",
         [](RuleBlock& b) { b.removeMode = RemoveMode::FromStart; b.removeCountN = 2; },
         "\x90"},
        {"a Shift-JIS name of no letters in lower case", "\x83\x8B\x81\x5B\x83\x80",
         [](RuleBlock& b) { b.letterCase = LetterCase::Lower; }, "\x83\x8B\x81\x5B\x83\x80"},
        {"a Shift-JIS name in upper case", "\x83\x8B\x81\x5B\x83\x80",
         [](RuleBlock& b) { b.letterCase = LetterCase::Upper; }, "\xC6\x91\xE2\x80\xB9\x81[\xC6\x91\xE2\x82\xAC"},
    };
    // decodeName turns the source bytes into a QString, nameElement applies the rules and
    // encodeName writes the result back. The hex strings make a failing case show which bytes
    // differ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RuleBlock b;
        c.setup(b);
        QByteArray element;
        // ASSERT, since element is of no use when encoding fails.
        ASSERT_TRUE(platform::encodeName(nameElement(platform::decodeName(c.source), b), element));
        EXPECT_EQ(element.toHex(' ').toStdString(), c.element.toHex(' ').toStdString());
    }
}

TEST(NameComposeTest, ExtensionElementWithLeadingDotOnlyWhereThereIsAnExtension)
{
    Pattern pattern{newPatternItem(PatternItemType::SourceName, {}), newPatternItem(PatternItemType::Extension, {})};
    // The dot comes from the extension's added text, not from a text item: "README" has an empty
    // extension, so neither it nor a dot is added.
    pattern[1].extensionRules.addMode = AddMode::Left;
    pattern[1].extensionRules.textToAdd = QStringLiteral(".");
    EXPECT_EQ(newNameOf(pattern, QStringLiteral("a.txt")), QStringLiteral("a.txt"));
    EXPECT_EQ(newNameOf(pattern, QStringLiteral("README")), QStringLiteral("README"));
}

TEST(NameComposeTest, EveryItemTypeAddsItsPiece)
{
    Pattern pattern{
        newPatternItem(PatternItemType::ParentName, {}), newPatternItem(PatternItemType::Text, QStringLiteral("_")),
        newPatternItem(PatternItemType::FileDate, {}),   newPatternItem(PatternItemType::Text, QStringLiteral("_")),
        newPatternItem(PatternItemType::TodayDate, {}),  newPatternItem(PatternItemType::Text, QStringLiteral("_")),
        newPatternItem(PatternItemType::Counter, {}),    newPatternItem(PatternItemType::Text, QStringLiteral("_")),
        newPatternItem(PatternItemType::SourceName, {}), newPatternItem(PatternItemType::Text, QStringLiteral(".")),
        newPatternItem(PatternItemType::Extension, {}),
    };
    // Traced: "Holiday" in upper case gives "HOLIDAY", the file date "2024-03-05", today without a
    // separator "20251231", and counter 7 in its format "0007"; then come "photo", "." and "jpg".
    pattern[0].parentNameRules.letterCase = LetterCase::Upper;
    pattern[4].todaySeparator.clear();
    // The printed format is built from the separator and the parts, so it is rebuilt after the
    // separator is cleared.
    updateDerivedFormats(pattern[4]);
    pattern[6].counterValue = 7;
    // A type made from the number 9 adds no piece: its text "never" is not in the result.
    PatternItem unknown;
    unknown.type = itemTypeFromNumber(9);
    unknown.text = QStringLiteral("never");
    pattern.push_back(unknown);

    NameSource src;
    src.sourceName = QStringLiteral("photo.jpg");
    src.folderName = QStringLiteral("Holiday");
    src.fileDay = QDate(2024, 3, 5);
    src.fileTime = QTime(14, 7, 9);
    src.today = QDate(2025, 12, 31);
    EXPECT_EQ(composeName(pattern, src, kEnglish),
              QStringLiteral("HOLIDAY_2024-03-05_20251231_0007_photo.jpg"));
}

// Every item type the program lists adds a piece to a row that has all a
// type may read, and the preview's reader hands each type what it reads of the
// file row: a type whose piece is missing, or whose value the reader leaves
// out, fails here.
TEST(NameComposeTest, EveryItemTypeReadsItsValueFromTheRowAndAddsAPiece)
{
    // Every value of the file row set, and what a pattern may read of it in
    // `everything`: a value a new type reads goes into both.
    FileRow file;
    file.sourceName = QStringLiteral("photo.jpg");
    file.folderName = QStringLiteral("Holiday");
    file.folderPath = QStringLiteral("/pictures/Holiday/");
    file.date = LocalStamp::fromParts(2024, 3, 5, 14, 7, 9);
    file.size = 48213;
    file.type = QStringLiteral("JPEG image");
    const QDate today(2025, 12, 31);

    NameSource everything;
    everything.sourceName = file.sourceName;
    everything.folderName = file.folderName;
    everything.fileDay = QDate(2024, 3, 5);
    everything.fileTime = QTime(14, 7, 9);
    everything.today = today;

    // For each listed type, the piece made from the full NameSource must not be empty. The
    // NameSource that PreviewReader reads from the file row must give the same piece.
    for (PatternItemType type : patternItemTypes()) {
        SCOPED_TRACE(itemTypeNumber(type));
        Pattern pattern{newPatternItem(type, QStringLiteral("x"))};
        pattern[0].counterValue = 7;
        const QString piece = composeName(pattern, everything, kEnglish);
        EXPECT_FALSE(piece.isEmpty());
        // The lambda hands the reader today's date, so both sides use the same day.
        const PreviewRow read = PreviewReader(pattern).read(file, [&] { return today; });
        EXPECT_EQ(composeName(pattern, read.source, kEnglish), piece);
    }
}

TEST(NameComposeTest, DateItemsWithoutFormatOrDateAddNothing)
{
    Pattern pattern{newPatternItem(PatternItemType::FileDate, {}),
                    newPatternItem(PatternItemType::Text, QStringLiteral("|")),
                    newPatternItem(PatternItemType::TodayDate, {})};
    NameSource src;
    src.fileDay = QDate(2024, 3, 5);
    src.fileTime = QTime(14, 7, 9);
    src.today = QDate(2024, 3, 6);

    // The separator "h" is the hour code; today's date is at midnight.
    pattern[0].fileDateSeparator = QStringLiteral("h");
    pattern[2].todaySeparator = QStringLiteral("h");
    updateDerivedFormats(pattern[0]);
    updateDerivedFormats(pattern[2]);
    EXPECT_EQ(composeName(pattern, src, kEnglish), QStringLiteral("202414071405|2024000006"));

    // No file time: the file-date item adds nothing.
    src.fileDay = QDate();
    src.fileTime = QTime();
    // Without a file date and time, the file-date item adds nothing, while "|" and today's piece
    // stay.
    EXPECT_EQ(composeName(pattern, src, kEnglish), QStringLiteral("|2024000006"));

    // Three empty parts: an empty format, nothing added.
    src.fileDay = QDate(2024, 3, 5);
    src.fileTime = QTime(14, 7, 9);
    // All three parts set to 0 give an empty format after the rebuild, so both date items add
    // nothing and only "|" is left.
    pattern[0].fileDateFirstPart = pattern[0].fileDateSecondPart = pattern[0].fileDateThirdPart = 0;
    pattern[2].todayFirstPart = pattern[2].todaySecondPart = pattern[2].todayThirdPart = 0;
    updateDerivedFormats(pattern[0]);
    updateDerivedFormats(pattern[2]);
    EXPECT_EQ(composeName(pattern, src, kEnglish), QStringLiteral("|"));
}

TEST(NameComposeTest, CounterPrintsItsRunningValueWithItsFormat)
{
    Pattern pattern{newPatternItem(PatternItemType::Counter, {})};
    struct Case { int32_t value; const char* format; const char* printed; };
    // The format pads with zeros but never cuts: 10000 keeps five digits under "0000". A negative
    // value puts the sign before its padded digits, "-005", and an empty format prints the plain
    // number.
    const Case cases[] = {
        {1, "0000", "0001"}, {9999, "0000", "9999"}, {10000, "0000", "10000"},
        {7, "", "7"},        {-5, "000", "-005"},    {-5, "", "-5"},
    };
    for (const Case& c : cases) {
        pattern[0].counterValue = c.value;
        pattern[0].counterFormat = QString::fromUtf8(c.format);
        // An empty NameSource: the printed counter comes from its value and format alone.
        EXPECT_EQ(composeName(pattern, {}, kEnglish), QString::fromUtf8(c.printed));
    }
}

TEST(NameComposeTest, PreviewNameByCheckStateAndTag)
{
    const Pattern pattern = defaultPattern();
    PreviewRow row;
    row.source.sourceName = QStringLiteral("x.txt. ");
    // Traced: "x.txt. " splits into "x.txt" and " ", joins to "x.txt. " and is trimmed to "x.txt".
    EXPECT_EQ(previewName(pattern, row, kEnglish), std::optional<QString>(QStringLiteral("x.txt")));
    row.checked = false;
    // An unchecked row gives an empty name rather than no name.
    EXPECT_EQ(previewName(pattern, row, kEnglish), std::optional<QString>(QString()));
    row.renamedByLastRun = true;
    // A row tagged as renamed by the last run gives no name at all, whether it is checked or not.
    EXPECT_EQ(previewName(pattern, row, kEnglish), std::nullopt);
    row.checked = true;
    EXPECT_EQ(previewName(pattern, row, kEnglish), std::nullopt);
}

}  // namespace
}  // namespace brindle
