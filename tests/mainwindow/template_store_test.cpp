// Templates in the settings store: the section's layout, the numbers handed
// out, and stored values the name check and the deletion refuse.
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <optional>
#include <vector>

#include "app/error.h"
#include "app/settings_store.h"
#include "mainwindow/template_store.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

class TemplateStoreTest : public ::testing::Test {
protected:
    // SetUp points the settings store at this test's own file, so no test sees templates stored by
    // another.
    void SetUp() override { resetSettingsStore(ini); }
    void TearDown() override { resetSettingsStore(); }

    // A missing key reads as "absent", so the tests can tell a missing key from one stored with an
    // empty value, as in the empty Line checked after the last deletion.
    QString read(const QString& key)
    {
        return settingsStore().read(QStringLiteral("Templates"), key, QStringLiteral("absent"));
    }
    void write(const QString& key, const QString& value)
    {
        settingsStore().write(QStringLiteral("Templates"), key, value);
    }
    // The file's text from "[Templates]" to the next section.
    QByteArray templatesSection()
    {
        // Pending writes are synced first, because the section is compared as the raw bytes of the
        // file on disk.
        EXPECT_TRUE(settingsStore().sync());
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        const qsizetype from = all.indexOf("[Templates]");
        if (from < 0)
            return QByteArray();
        // The search for "\n[" starts after the header, and the length to + 1 - from keeps the
        // newline but not the next '['; for "[Templates]\nA=1\n[X]", from is 0, to is 15 and the
        // 16 bytes end at "A=1\n". With no later section, -1 takes the rest of the file.
        const qsizetype to = all.indexOf("\n[", from + 1);
        return all.mid(from, to < 0 ? -1 : to + 1 - from);
    }

    test::TempDir dir;
    // The path is built from dir, so dir must be declared first; members are initialised in
    // declaration order.
    QString ini = dir.file(QStringLiteral("s.ini"));
};

// Only some fields are set, and the rest keep TemplateValues' defaults. The counter start is the
// one argument, so each save can be told apart in the stored file, as with 7 for Music.
TemplateValues sampleValues(const QString& start)
{
    TemplateValues v;
    v.counterStart = start;
    v.counterDigitsIndex = 2;
    v.fileDateParts = {3, 0, 5};
    v.fileDateSeparator = QStringLiteral("-");
    v.sourceName.caseIndex = 1;
    v.sourceName.replaceWhat = QStringLiteral(" ");
    v.sourceName.replaceWith = QStringLiteral("_");
    v.extension.caseIndex = 2;
    v.parentFolder.addText1 = QStringLiteral("[");
    v.groupByIndex = 1;
    v.sortColumn = 5;
    v.sortAscending = false;
    return v;
}

TEST_F(TemplateStoreTest, TheFortySixValuesAreWrittenInTheirOrder)
{
    const char* const order[] = {
        "CounterStart", "CounterRange", "Date0", "Date1", "Date2", "DateSeparator", "TDate0", "TDate1", "TDate2",
        "TDateSeparator", "CaseParentFolder", "CaseOldFile", "CaseExt", "CutFile", "CutParentFolder", "CutExt",
        "CutFileN", "CutFileX", "CutFileText", "CutParentFolderN", "CutParentFolderX", "CutParentFolderText",
        "CutExtN", "CutExtX", "CutExtText", "Replace1", "Replace2", "ReplaceParentFolder1", "ReplaceParentFolder2",
        "ReplaceExt1", "ReplaceExt2", "GroupBy", "AddFile", "AddParentFolder", "AddExt", "AddFileN", "AddFileText1",
        "AddFileText2", "AddParentFolderN", "AddParentFolderText1", "AddParentFolderText2", "AddExtN", "AddExtText1",
        "AddExtText2", "SortColumn", "SortOrder"};
    const auto entries = templateEntries(sampleValues(QStringLiteral("1")));
    // This is an ASSERT and not an EXPECT, because the loop below indexes order by the entries'
    // count.
    ASSERT_EQ(entries.size(), qsizetype(std::size(order)));
    for (qsizetype i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].first, QString::fromLatin1(order[i])) << i;
    // Each value where the table takes it from.
    const auto value = [&](const char* key) {
        // The first entry with the key wins, and a key missing from the table yields "missing",
        // which no expected value equals.
        for (const auto& [k, v] : entries)
            if (k == QString::fromLatin1(key))
                return v;
        return QStringLiteral("missing");
    };
    // CounterRange holds counterDigitsIndex, which sampleValues set to 2.
    EXPECT_EQ(value("CounterRange"), QStringLiteral("2"));
    EXPECT_EQ(value("Date2"), QStringLiteral("5"));
    EXPECT_EQ(value("CaseOldFile"), QStringLiteral("1"));
    EXPECT_EQ(value("CaseExt"), QStringLiteral("2"));
    // parentFolder.caseIndex was never set, and an unset index is written as -1, the same value
    // every index of TemplateValues{} shows in the expected section below.
    EXPECT_EQ(value("CaseParentFolder"), QStringLiteral("-1"));
    EXPECT_EQ(value("Replace2"), QStringLiteral("_"));
    EXPECT_EQ(value("AddParentFolderText1"), QStringLiteral("["));
    EXPECT_EQ(value("TDate0"), QStringLiteral("-1"));  // never shown: no entry chosen
    EXPECT_EQ(value("SortColumn"), QStringLiteral("5"));
    // sortAscending false is written as 0; a default TemplateValues writes 1, as template 2 shows
    // below.
    EXPECT_EQ(value("SortOrder"), QStringLiteral("0"));
}

TEST_F(TemplateStoreTest, TheSectionAfterSaveSaveDeleteSaveHoldsExactlyTheLiveTemplates)
{
    // The first save on an empty store hands out number 1 and stores the name under that key.
    EXPECT_EQ(saveTemplate(QStringLiteral("Photos"), 0, sampleValues(QStringLiteral("1"))), 1);
    EXPECT_EQ(read(QStringLiteral("Counter")), QStringLiteral("1"));
    EXPECT_EQ(read(QStringLiteral("1")), QStringLiteral("Photos"));
    // Line holds the live template numbers in saving order, separated by '|'.
    EXPECT_EQ(read(QStringLiteral("Line")), QStringLiteral("1"));
    EXPECT_EQ(saveTemplate(QStringLiteral("Docs"), 0, TemplateValues{}), 2);
    EXPECT_EQ(read(QStringLiteral("Line")), QStringLiteral("1|2"));
    deleteTemplate(QStringLiteral("photos"));  // letter case ignored
    EXPECT_EQ(read(QStringLiteral("Counter")), QStringLiteral("2"));  // numbers are never given out again
    EXPECT_EQ(saveTemplate(QStringLiteral("Music"), 0, sampleValues(QStringLiteral("7"))), 3);
    // After the deletion, template 1's name and values are gone, and 2 and 3 each keep their 46
    // values. The keys of the section come out in sorted order, not in table order. The single
    // space of Replace1 is written quoted.
    const QByteArray expected = R"ini([Templates]
2=Docs
2\AddExt=-1
2\AddExtN=
2\AddExtText1=
2\AddExtText2=
2\AddFile=-1
2\AddFileN=
2\AddFileText1=
2\AddFileText2=
2\AddParentFolder=-1
2\AddParentFolderN=
2\AddParentFolderText1=
2\AddParentFolderText2=
2\CaseExt=-1
2\CaseOldFile=-1
2\CaseParentFolder=-1
2\CounterRange=-1
2\CounterStart=
2\CutExt=-1
2\CutExtN=
2\CutExtText=
2\CutExtX=
2\CutFile=-1
2\CutFileN=
2\CutFileText=
2\CutFileX=
2\CutParentFolder=-1
2\CutParentFolderN=
2\CutParentFolderText=
2\CutParentFolderX=
2\Date0=-1
2\Date1=-1
2\Date2=-1
2\DateSeparator=
2\GroupBy=-1
2\Replace1=
2\Replace2=
2\ReplaceExt1=
2\ReplaceExt2=
2\ReplaceParentFolder1=
2\ReplaceParentFolder2=
2\SortColumn=-1
2\SortOrder=1
2\TDate0=-1
2\TDate1=-1
2\TDate2=-1
2\TDateSeparator=
3=Music
3\AddExt=-1
3\AddExtN=
3\AddExtText1=
3\AddExtText2=
3\AddFile=-1
3\AddFileN=
3\AddFileText1=
3\AddFileText2=
3\AddParentFolder=-1
3\AddParentFolderN=
3\AddParentFolderText1=[
3\AddParentFolderText2=
3\CaseExt=2
3\CaseOldFile=1
3\CaseParentFolder=-1
3\CounterRange=2
3\CounterStart=7
3\CutExt=-1
3\CutExtN=
3\CutExtText=
3\CutExtX=
3\CutFile=-1
3\CutFileN=
3\CutFileText=
3\CutFileX=
3\CutParentFolder=-1
3\CutParentFolderN=
3\CutParentFolderText=
3\CutParentFolderX=
3\Date0=3
3\Date1=0
3\Date2=5
3\DateSeparator=-
3\GroupBy=1
3\Replace1=" "
3\Replace2=_
3\ReplaceExt1=
3\ReplaceExt2=
3\ReplaceParentFolder1=
3\ReplaceParentFolder2=
3\SortColumn=5
3\SortOrder=0
3\TDate0=-1
3\TDate1=-1
3\TDate2=-1
3\TDateSeparator=
Counter=3
Current=0
Line=2|3
)ini";
    EXPECT_EQ(templatesSection(), expected);
    // Deleting the only template left writes an empty Line, the key stays.
    deleteTemplate(QStringLiteral("Docs"));
    deleteTemplate(QStringLiteral("MUSIC"));
    // The empty Line is a stored value: a missing key would have read "absent".
    EXPECT_EQ(read(QStringLiteral("Line")), QString());
    EXPECT_EQ(read(QStringLiteral("Counter")), QStringLiteral("3"));
    // Deleting a template also removes its numbered group of values, not only its name.
    EXPECT_TRUE(settingsStore().keys(QStringLiteral("Templates\\3")).isEmpty());
}

TEST_F(TemplateStoreTest, ANewNumberNeverOverwritesAnotherTemplate)
{
    struct Case {
        const char* what;
        const char* counter;  // nullptr: absent
        const char* line;
        std::vector<int> existing;  // templates stored before, with their values
        // Template numbers are 16-bit: 32767 is the last one handed out, as the overflow test
        // below shows.
        int16_t expected;
    };
    const Case cases[] = {
        {"first template", nullptr, nullptr, {}, 1},
        {"counter absent", nullptr, "1|5", {1, 5}, 6},
        {"counter not a number", "abc", "2", {2}, 3},
        {"counter behind the line", "1", "1|4|2", {1, 4, 2}, 5},
        {"counter ahead of the line", "9", "1|2", {1, 2}, 10},
        {"counter with text after it", "4x", "", {}, 5},
        {"negative counter", "-4", "", {}, 1},
        {"values left behind by hand", "3", "1|2", {1, 2, 4}, 5},
        {"odd line elements", "2", "|x|2|", {2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file, so stored values from one case never reach the next.
        resetSettingsStore(dir.file(QStringLiteral("%1.ini").arg(QString::fromLatin1(c.what))));
        if (c.counter)
            write(QStringLiteral("Counter"), QString::fromLatin1(c.counter));
        if (c.line)
            write(QStringLiteral("Line"), QString::fromLatin1(c.line));
        // Each existing template gets a name and a CounterStart, so an overwrite of either would
        // show in the checks after the save.
        for (int n : c.existing) {
            write(QString::number(n), QStringLiteral("Old %1").arg(n));
            settingsStore().write(QStringLiteral("Templates\\%1").arg(n), QStringLiteral("CounterStart"),
                                  QStringLiteral("kept %1").arg(n));
        }
        EXPECT_EQ(saveTemplate(QStringLiteral("New"), 0, sampleValues(QStringLiteral("9"))), c.expected);
        EXPECT_EQ(read(QString::number(c.expected)), QStringLiteral("New"));
        // The counter is moved to the number just given out.
        EXPECT_EQ(read(QStringLiteral("Counter")), QString::number(c.expected));
        for (int n : c.existing) {
            EXPECT_EQ(read(QString::number(n)), QStringLiteral("Old %1").arg(n));
            EXPECT_EQ(settingsStore().read(QStringLiteral("Templates\\%1").arg(n), QStringLiteral("CounterStart")),
                      QStringLiteral("kept %1").arg(n));
        }
    }
}

TEST_F(TemplateStoreTest, NoNumberIsLeftForANewTemplateAfter32767)
{
    // The counter and Line both stand at 32767, the largest 16-bit value, so the next number would
    // be 32768.
    write(QStringLiteral("Counter"), QStringLiteral("32767"));
    write(QStringLiteral("Line"), QStringLiteral("32767"));
    // The section is taken before the save so that the failed save can be checked to have written
    // nothing.
    const QByteArray before = templatesSection();
    try {
        saveTemplate(QStringLiteral("New"), 0, TemplateValues{});
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, kErrOverflow);
    }
    EXPECT_EQ(templatesSection(), before);  // nothing written
}

TEST_F(TemplateStoreTest, ALineElementThatIsNoTemplateNumberIsAnErrorWhenItsNameMatches)
{
    struct Case {
        const char* element;
        int32_t error;  // 0: a number
    };
    // Anything but a plain positive decimal with no sign, space or leading zero is a type
    // mismatch. 40000 is well-formed but past 32767, so it is an overflow, and 32767 itself is
    // accepted.
    const Case cases[] = {
        {"abc", kErrTypeMismatch}, {"0", kErrTypeMismatch},  {"-1", kErrTypeMismatch}, {"+1", kErrTypeMismatch},
        {" 1", kErrTypeMismatch},  {"01", kErrTypeMismatch}, {"40000", kErrOverflow},  {"32767", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // ini is reassigned so that templatesSection reads this case's file. The text is trimmed
        // so that " 1" does not give a file name starting with a space.
        ini = dir.file(QStringLiteral("%1.ini").arg(QString::fromLatin1(c.element).trimmed()));
        resetSettingsStore(ini);
        const QString element = QString::fromLatin1(c.element);
        // The element "Counter" names no template; walking past it is no error.
        write(QStringLiteral("Line"), QStringLiteral("Counter|") + element);
        write(element, QStringLiteral("Photos"));
        // The name check finds it, by any letter case; only the number is refused.
        const std::optional<QString> found = findTemplate(QStringLiteral("PHOTOS"));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, element);
        // A prefix of the name does not match: only the whole name does, in any letter case.
        EXPECT_FALSE(findTemplate(QStringLiteral("Photo")).has_value());
        const QByteArray before = templatesSection();
        if (c.error == 0) {
            EXPECT_EQ(templateNumber(element), 32767);
            continue;
        }
        // The number lookup and the deletion by name must each throw the same error.
        for (const auto& step : std::vector<std::function<void()>>{[&] { templateNumber(element); },
                                                                   [&] { deleteTemplate(QStringLiteral("photos")); }}) {
            try {
                step();
                ADD_FAILURE() << "no error";
            } catch (const AppError& e) {
                EXPECT_EQ(e.number, c.error);
            }
        }
        EXPECT_EQ(templatesSection(), before);  // the deletion wrote nothing
    }
}

}  // namespace
