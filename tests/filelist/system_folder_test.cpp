#include <gtest/gtest.h>

#include <unistd.h>

#include <QFile>

#include "filelist/system_folder.h"
#include "platform/system_folders.h"
#include "support/temp_dir.h"

using namespace brindle;

namespace {

struct Case {
    const char* typed;
    const char* real;
    const char* expected;
};

const Case kCases[] = {
    {"/usr/", "", "/usr"},                        // exactly a system folder: the folder alone
    {"/usr", "", "/usr"},
    {"//usr//", "", "/usr"},
    {"/usr/local/share/", "", "/usr\n"},          // inside one
    {"/etc/ssl/", "", "/etc\n"},
    {"/", "", "/bin\n/boot\n/etc\n/lib\n/lib32\n/lib64\n/opt\n/sbin\n/usr\n"},  // the root holds them all
    {"/home/x/usr/", "", ""},                     // a look-alike
    {"/usrlocal/", "", ""},
    {"/optical/", "", ""},
    {"/USR/", "", ""},                            // names are exact on this platform
    {"/usr/../home/me/", "", ""},
    {"/home/me/sys/", "/etc", "/etc"},            // a link that leads to a system folder
    {"/home/me/conf/", "/etc/ssl", "/etc\n"},
    {"/opt/app/", "/srv/app", "/opt\n"},          // the path as typed counts too
    {"photos/", "", ""},
    {"", "", ""},
};

TEST(SystemFolderTest, Table)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(systemFoldersConcerned(QString::fromUtf8(c.typed), QString::fromUtf8(c.real),
                                         platform::systemFolders()),
                  QString::fromUtf8(c.expected))
            << "typed " << c.typed << " real " << c.real;
    }
}

TEST(SystemFolderTest, ResolvesLinksOnTheRealFileSystem)
{
    brindle::test::TempDir t;
    const QString link = t.file(QStringLiteral("conf"));
    ASSERT_EQ(::symlink("/etc", QFile::encodeName(link).constData()), 0);
    const QString typed = link + QLatin1Char('/');
    EXPECT_EQ(systemFoldersConcernedBy(typed), QStringLiteral("/etc"));
    EXPECT_EQ(typed, link + QLatin1Char('/'));  // the text itself is left as typed
    EXPECT_EQ(systemFoldersConcernedBy(t.path() + QLatin1Char('/')), QString());
    EXPECT_EQ(systemFoldersConcernedBy(QStringLiteral("/usr/")), QStringLiteral("/usr"));
}

}  // namespace
