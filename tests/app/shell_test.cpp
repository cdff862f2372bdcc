/*
 * Tests for the shell helpers. mailLink builds a mailto link field by field, and sendMail hands
 * that link to the desktop. showShellError turns a failure code into a message text. The open,
 * reveal, properties and row-command entry points either pass a path to the desktop or explain why
 * they cannot. Each test makes a RecordingDesktop, and usually a FakePrompts, before acting. It
 * then compares desktop.calls and prompts.shown with exact expected lists, so the order of
 * requests and the wording of messages are both part of what is checked.
 */
#include <QUrl>

#include <gtest/gtest.h>

#include "app/row_commands.h"
#include "app/shell.h"
#include "platform/desktop_services.h"
#include "support/fake_prompts.h"
#include "support/recording_desktop.h"
#include "support/temp_dir.h"

using namespace brindle;
using brindle::test::FakePrompts;
using brindle::test::RecordingDesktop;
using brindle::test::TempDir;
using Call = RecordingDesktop::Call;

namespace {

// Expected message texts shared by several tests. As the cases below show, kDriveMissing is what
// an empty or relative path gets, and kNoAssociation is also the text for code 31.
const QString kDriveMissing = QStringLiteral("The drive is not present.");
const QString kNotFound = QStringLiteral("The specified file was not found.");
const QString kNoAssociation = QStringLiteral(
    "There is no application associated with the given file name extension. This error will also be "
    "returned if you attempt to print a file that is not printable.");

// A file whose folder and name hold blanks, quotes, ";" and non-ASCII letters.
QString awkwardFile(TempDir& dir)
{
    // The file is written inside the temporary folder, so the path exists. Its folder and name
    // hold the characters most likely to be split, quoted or re-encoded on the way out. That lets
    // the request test prove the path reaches the desktop exactly as given.
    return dir.write(QString::fromUtf8("Fotos \"alt\"; Ärger/a b 'c'; \"d\" ünï 漢字.txt"));
}

// ---- mail links

struct MailCase {
    // name is streamed into each failure so a mismatch says which rule broke. Fields left empty
    // are expected to be omitted from the link entirely.
    const char* name;
    QString address, subject, body, cc, bcc, attachment;
    // The whole expected string, so each case fixes the field order and the percent-encoding at
    // once.
    QString link;
};

// Each case isolates one encoding rule. Subject "A & B" becomes A%20%26%20B: the blank becomes %20
// and & becomes %26, so & cannot start a new field. The body always gains a trailing CR LF, while
// a lone CR or LF keeps its own escape rather than becoming CR LF. The first non-empty field opens
// the query with "?" and later ones join with "&", in the order Subject, Body, CC, BCC, then the
// attachment path inside encoded double quotes.
TEST(MailLinkTest, FieldsAreEncodedInOrder)
{
    const QString to = QStringLiteral("support@brindle.example");
    // In the address case, the "?" in the address is encoded as %3F, so an address cannot bring in
    // its own query fields.
    const std::vector<MailCase> cases = {
        {"address only", to, {}, {}, {}, {}, {}, QStringLiteral("mailto:support@brindle.example")},
        {"subject with & and blanks", to, QStringLiteral("A & B"), {}, {}, {}, {},
         QStringLiteral("mailto:support@brindle.example?Subject=A%20%26%20B")},
        {"body gets one line break", to, {}, QStringLiteral("x"), {}, {}, {},
         QStringLiteral("mailto:support@brindle.example?Body=x%0D%0A")},
        {"body with CR LF, lone CR and lone LF", to, {}, QStringLiteral("a\r\nb\rc\nd"), {}, {}, {},
         QStringLiteral("mailto:support@brindle.example?Body=a%0D%0Ab%0Dc%0Ad%0D%0A")},
        {"subject CR LF encoded once", to, QStringLiteral("1\r\n2"), {}, {}, {}, {},
         QStringLiteral("mailto:support@brindle.example?Subject=1%0D%0A2")},
        {"reserved characters cannot start new fields", to, QStringLiteral("50% off?#x=1&Body=y+z"), {}, {}, {},
         {}, QStringLiteral("mailto:support@brindle.example?Subject=50%25%20off%3F%23x%3D1%26Body%3Dy%2Bz")},
        {"non-ASCII as UTF-8", to, QString::fromUtf8("Fehler ä€"), {}, {}, {}, {},
         QStringLiteral("mailto:support@brindle.example?Subject=Fehler%20%C3%A4%E2%82%AC")},
        {"every field in order", to, QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("c@x.org"),
         QStringLiteral("d@x.org"), QStringLiteral("/tmp/r.txt"),
         QStringLiteral("mailto:support@brindle.example?Subject=s&Body=b%0D%0A&CC=c%40x.org&BCC=d%40x.org"
                        "&Attacth=%22%2Ftmp%2Fr.txt%22")},
        {"CC alone opens the query", to, {}, {}, QStringLiteral("a&b"), {}, {},
         QStringLiteral("mailto:support@brindle.example?CC=a%26b")},
        {"address cannot carry a query", QStringLiteral("x@y.org?Subject=spoof"), {}, {}, {}, {}, {},
         QStringLiteral("mailto:x@y.org%3FSubject%3Dspoof")},
    };
    for (const MailCase& c : cases)
        EXPECT_EQ(mailLink(c.address, c.subject, c.body, c.cc, c.bcc, c.attachment), c.link) << c.name;
}

// The body "Grüße\r\n" ends up as %0D%0A%0D%0A: the body's own CR LF plus the one mailLink always
// appends. This shows sendMail passes the body through untrimmed and makes exactly one link
// request.
TEST(MailLinkTest, SendMailHandsTheLinkOverUnchanged)
{
    RecordingDesktop desktop;
    EXPECT_TRUE(sendMail(QStringLiteral("support@brindle.example"), QStringLiteral("Brindle & you"),
                         QString::fromUtf8("Grüße\r\n")));
    // ASSERT rather than EXPECT, so calls[0] is never read from an empty list.
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls[0], (Call{QStringLiteral("link"),
                                      QStringLiteral("mailto:support@brindle.example?Subject=Brindle%20%26%20you"
                                                     "&Body=Gr%C3%BC%C3%9Fe%0D%0A%0D%0A")}));
    // Parsing the recorded string back as a QUrl checks that it is still read as a mailto link.
    const QUrl url(desktop.calls[0].path);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
}

// When the link request reports no association, sendMail returns false and shows nothing. Telling
// the user is left to the caller.
TEST(MailLinkTest, NoMailProgramIsReportedToTheCallerNotShown)
{
    FakePrompts prompts;
    RecordingDesktop desktop;
    // linkResult is the result the recording desktop gives to link requests.
    desktop.linkResult = platform::kShellNoAssociation;
    EXPECT_FALSE(sendMail(QStringLiteral("a@b.org"), QStringLiteral("s")));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// ---- failure messages

TEST(ShellErrorTest, KnownCodesShowTheirTextOthersNothing)
{
    // A code with a text gets exactly one message with that text, an exclamation icon and an OK
    // button only. Codes without an entry, here 1, 42 and -1, show nothing at all.
    const std::vector<std::pair<int, QString>> cases = {
        {0, QStringLiteral("The operating system is out of memory or resources.")},
        {2, QStringLiteral("The specified file was not found.")},
        {3, QStringLiteral("The specified path was not found.")},
        {5, QStringLiteral("The operating system denied access to the specified file.")},
        {8, QStringLiteral("There was not enough memory to complete the operation.")},
        {11, QStringLiteral("The .exe file is invalid (non-Win32 .exe or error in .exe image).")},
        {26, QStringLiteral("A sharing violation occurred.")},
        {27, QStringLiteral("The file name association is incomplete or invalid.")},
        {31, kNoAssociation},
        {1, QString()},
        {42, QString()},
        {-1, QString()},
    };
    for (const auto& [code, text] : cases) {
        // A fresh FakePrompts for each code keeps every case's count at zero or one.
        FakePrompts prompts;
        showShellError(code);
        if (text.isEmpty()) {
            EXPECT_TRUE(prompts.shown.isEmpty()) << code;
            continue;
        }
        // ASSERT guards the index below and stops that code's checks if the count is wrong.
        ASSERT_EQ(prompts.shown.size(), 1) << code;
        EXPECT_EQ(prompts.shown[0].text, text);
        EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::Ok);
    }
}

// ---- open, show, properties

TEST(ShellRequestTest, AwkwardPathReachesTheDesktopUnchanged)
{
    // Four entry points get the same awkward path. RowCommand::Execute is expected to make the
    // same open request as openFileWithProgram.
    TempDir dir;
    const QString file = awkwardFile(dir);
    FakePrompts prompts;
    RecordingDesktop desktop;
    openFileWithProgram(file);
    revealInFileManager(file);
    showFileProperties(file);
    runRowCommand(RowCommand::Execute, file);
    // No prompt means no entry point rejected the path, which exists.
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(desktop.calls, (QList<Call>{{QStringLiteral("open"), file},
                                          {QStringLiteral("show"), file},
                                          {QStringLiteral("properties"), file},
                                          {QStringLiteral("open"), file}}));
}

// The path is checked before any request is made. Empty or relative paths get kDriveMissing.
// Absolute paths that do not exist, whether the file or a folder above it is missing, get
// kNotFound. Each case gives one critical message and no desktop call, and each is run for all
// three row commands.
TEST(ShellRequestTest, PathsThatCannotBeHandedOverAreExplainedAndNotSent)
{
    TempDir dir;
    const std::vector<std::pair<QString, QString>> cases = {
        {QString(), kDriveMissing},
        {QStringLiteral("relative/a.txt"), kDriveMissing},
        {dir.file(QStringLiteral("missing.txt")), kNotFound},
        {dir.file(QStringLiteral("no/such/folder.txt")), kNotFound},
    };
    for (const auto& [path, text] : cases) {
        for (RowCommand command : {RowCommand::OpenInFileManager, RowCommand::Execute, RowCommand::ShowProperties}) {
            // The id only labels failures with the command's number.
            const int id = rowCommandId(command);
            // Fresh fakes on every pass, so one command's calls and prompts are not counted
            // against the next.
            FakePrompts prompts;
            RecordingDesktop desktop;
            runRowCommand(command, path);
            EXPECT_TRUE(desktop.calls.isEmpty()) << id << " " << path.toStdString();
            ASSERT_EQ(prompts.shown.size(), 1) << id;
            EXPECT_EQ(prompts.shown[0].text, text);
            EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
        }
    }
}

// openFileWithProgram falls back to the program chooser only on a no-association result. It makes
// the open request, then a chooser request for the same file, and shows no message while the
// chooser succeeds.
TEST(ShellRequestTest, NoAssociatedProgramOffersTheChooser)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("data.unknownext"));
    FakePrompts prompts;
    RecordingDesktop desktop;
    desktop.openResult = platform::kShellNoAssociation;
    openFileWithProgram(file);
    EXPECT_EQ(desktop.calls,
              (QList<Call>{{QStringLiteral("open"), file}, {QStringLiteral("chooser"), file}}));
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Without a chooser on this desktop the user learns why nothing opened.
    desktop.calls.clear();
    // When the chooser also reports no association, both requests are still made (two calls) and
    // the kNoAssociation text is then shown once.
    desktop.chooserResult = platform::kShellNoAssociation;
    openFileWithProgram(file);
    EXPECT_EQ(desktop.calls.size(), 2);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, kNoAssociation);
}

// Each entry point gets a different failure. Each makes its one request, access denied does not
// bring up the chooser, and the three messages appear in call order with the texts showShellError
// gives those codes. For showFileProperties, no association is a plain message, not a chooser.
TEST(ShellRequestTest, OtherFailuresAreExplainedWithoutTheChooser)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a.txt"));
    FakePrompts prompts;
    RecordingDesktop desktop;
    desktop.openResult = platform::kShellAccessDenied;
    desktop.showResult = platform::kShellFileNotFound;
    desktop.propertiesResult = platform::kShellNoAssociation;
    openFileWithProgram(file);
    revealInFileManager(file);
    showFileProperties(file);
    EXPECT_EQ(desktop.calls.size(), 3);
    ASSERT_EQ(prompts.shown.size(), 3);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The operating system denied access to the specified file."));
    EXPECT_EQ(prompts.shown[1].text, kNotFound);
    EXPECT_EQ(prompts.shown[2].text, kNoAssociation);
}

// The three row commands map to show, open and properties requests, in the loop's order, with no
// message for an existing file.
TEST(ShellRequestTest, EachRowCommandMakesItsDesktopRequest)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a.txt"));
    FakePrompts prompts;
    RecordingDesktop desktop;
    for (RowCommand c : {RowCommand::OpenInFileManager, RowCommand::Execute, RowCommand::ShowProperties})
        runRowCommand(c, file);
    EXPECT_EQ(desktop.calls, (QList<Call>{{QStringLiteral("show"), file},
                                          {QStringLiteral("open"), file},
                                          {QStringLiteral("properties"), file}}));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Pins each command's id, so renumbering a RowCommand fails here.
TEST(ShellRequestTest, RowCommandsKeepTheirNumbersInErrorReports)
{
    const std::vector<std::pair<RowCommand, int>> ids = {
        {RowCommand::OpenInFileManager, 106}, {RowCommand::Execute, 107}, {RowCommand::ShowProperties, 108}};
    for (const auto& [command, id] : ids)
        EXPECT_EQ(rowCommandId(command), id);
}

// ---- folder browsing

TEST(BrowseForTargetFolderTest, StartsAtTheGivenFolderAndReturnsTheChoice)
{
    // browseForTargetFolder returns whatever the desktop answered, including a non-ASCII path. It
    // passes its starting folder on as given, trailing slash included.
    RecordingDesktop desktop;
    desktop.browseAnswer = QString::fromUtf8("/media/Über Platte");
    EXPECT_EQ(browseForTargetFolder(QStringLiteral("/src/")), desktop.browseAnswer);
    EXPECT_EQ(browseForTargetFolder(QStringLiteral("/out/")), desktop.browseAnswer);
    // With the answer cleared, an empty start folder and an empty result both pass through
    // unchanged.
    desktop.browseAnswer.clear();
    EXPECT_EQ(browseForTargetFolder(QString()), QString());
    EXPECT_EQ(desktop.calls, (QList<Call>{{QStringLiteral("browse"), QStringLiteral("/src/")},
                                          {QStringLiteral("browse"), QStringLiteral("/out/")},
                                          {QStringLiteral("browse"), QString()}}));
}

}  // namespace
