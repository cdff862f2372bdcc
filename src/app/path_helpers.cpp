/*
 * Path and name helpers built on one split rule, splitParts, whose exact, case-sensitive cuts give
 * the last folder, extension and base name. The existence checks turn away names that end in a
 * separator, then ask the platform layer whether the name is taken. Most helpers open an
 * ErrorScope carrying their name and arguments. containsInvalidFileChars is the only one that
 * shows a message box.
 */
#include "app/path_helpers.h"

#include "app/error.h"
#include "app/prompts.h"
#include "platform/file_system.h"
#include "platform/names.h"

namespace brindle {

namespace {

const QString kInvalidFileChars = QStringLiteral("\\/:*?\"<>|");

bool endsWithSeparator(const QString& path) { return path.endsWith(platform::kPathSeparator); }

}  // namespace

QStringList splitParts(const QString& text, const QString& delimiter)
{
    if (text.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {text};
    // Empty parts are kept, so "a..b" cut at "." gives three parts, and "/home/" cut at "/" gives
    // "", "home", "".
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

bool containsInvalidFileChars(const QString& text)
{
    for (const QChar c : text) {
        if (kInvalidFileChars.contains(c)) {
            QStringList listed;
            // The characters are listed one by one so the message shows them separated by spaces;
            // the check returns at the first hit, so at most one message is shown.
            for (const QChar k : kInvalidFileChars)
                listed << QString(k);
            prompts().message(QStringLiteral("A filename cannot contain any of the following characters:\r\n") +
                                  listed.join(QLatin1Char(' ')),
                              MsgIcon::Exclamation, MsgButtons::Ok);
            return true;
        }
    }
    return false;
}

QString withoutInvalidFileChars(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!kInvalidFileChars.contains(c))
            out += c;
    return out;
}

QString lastFolderOf(const QString& text, const QString& delimiter)
{
    const ErrorScope scope("mMain.SplitingFolder(sFullPath,point)", [&] { return errValues(text, delimiter); });
    const QStringList parts = splitParts(text, delimiter);
    // "/home/user" cut at "/" gives "user"; a path ending in the delimiter gives "" because its
    // last part is empty.
    return parts.size() > 1 ? parts.last() : QString();
}

QString fileExtension(const QString& text, const QString& delimiter)
{
    const ErrorScope scope("mMain.GetFileExt(sFullPath,point)", [&] { return errValues(text, delimiter); });
    const QStringList parts = splitParts(text, delimiter);
    return parts.size() > 1 ? parts.last() : QString();
}

QString fileBaseName(const QString& text, const QString& delimiter)
{
    const ErrorScope scope("mMain.GetFileName(sFullPath,point)", [&] { return errValues(text, delimiter); });
    const QStringList parts = splitParts(text, delimiter);
    // "my.file.txt" with "." gives "my.file", and "a/b/c" with "/" gives "a.b"; "readme" has one
    // part and comes back whole.
    if (parts.size() < 2)
        return text;
    // The name parts are joined with "." whatever the delimiter was.
    return parts.mid(0, parts.size() - 1).join(QLatin1Char('.'));
}

QString withoutTrailingSeparator(const QString& path)
{
    const ErrorScope scope("mMain.GetPathWithNoSlash(sBrowse)", [&] { return errValues(path); });
    // Only one separator goes: "a//" gives "a/", and the root "/" gives "".
    return endsWithSeparator(path) ? path.left(path.size() - 1) : path;
}

QString withTrailingSeparator(const QString& path)
{
    const ErrorScope scope("mScanCD.NormalizePath(sPath)", [&] { return errValues(path); });
    if (path.isEmpty() || endsWithSeparator(path))
        return path;
    return path + platform::kPathSeparator;
}

bool folderExists(const QString& folderPath)
{
    const ErrorScope scope("mScanCD.FolderExist(folderPath)", [&] { return errValues(folderPath); });
    // The root always exists. Only it: a short relative name is looked up
    // like any other.
    if (folderPath == platform::kRoot)
        return true;
    // Any other name with a trailing separator, such as "/tmp/", is reported missing without a
    // look.
    if (endsWithSeparator(folderPath))
        return false;
    return platform::pathTaken(folderPath);
}

bool fileExists(const QString& filePath)
{
    const ErrorScope scope("mScanCD.FileExist(FilePath)", [&] { return errValues(filePath); });
    if (endsWithSeparator(filePath))
        return false;
    return platform::pathTaken(filePath);
}

QString textBeforeNul(const QString& text)
{
    // A text with no NUL comes back whole.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

int64_t fileSizeFromHalves(int32_t sizeHigh, int32_t sizeLow)
{
    const ErrorScope scope("mCommon.FileSizeWFD(plngFileSizeHigh,plngFileSizeLow)",
                           [&] { return errValues(sizeHigh, sizeLow); });
    // The low half goes through uint32_t, so -1 counts as 4294967295. High 1 with low -1 gives
    // 8589934591, while a negative high half adds nothing.
    int64_t size = int64_t(uint32_t(sizeLow));
    if (sizeHigh > 0)
        size += int64_t(sizeHigh) << 32;
    return size;
}

}  // namespace brindle
