#pragma once
// A DesktopServices double: records every request with its path or link and
// answers with the results a test sets. Installs itself while it lives.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/desktop_services.h"

namespace brindle::test {

class RecordingDesktop final : public platform::DesktopServices {
public:
    struct Call {
        QString what;  // "open", "chooser", "show", "properties", "link", "browse"
        QString path;  // the path, the link's encoded text, or the browse start folder
        bool operator==(const Call&) const = default;
    };

    RecordingDesktop() { platform::setDesktopServices(this); }
    ~RecordingDesktop() override { platform::setDesktopServices(nullptr); }

    int32_t openFile(const QString& path) override { return record("open", path, openResult); }
    int32_t openWithChooser(const QString& path) override { return record("chooser", path, chooserResult); }
    int32_t showInFileManager(const QString& path) override { return record("show", path, showResult); }
    int32_t showProperties(const QString& path) override { return record("properties", path, propertiesResult); }
    int32_t openLink(const QUrl& link) override
    {
        return record("link", QString::fromLatin1(link.toEncoded()), linkResult);
    }
    QString browseForFolder(const QString& startFolder) override
    {
        record("browse", startFolder, 0);
        return browseAnswer;
    }

    QList<Call> calls;
    int32_t openResult = platform::kShellOk;
    int32_t chooserResult = platform::kShellOk;
    int32_t showResult = platform::kShellOk;
    int32_t propertiesResult = platform::kShellOk;
    int32_t linkResult = platform::kShellOk;
    QString browseAnswer;

private:
    int32_t record(const char* what, const QString& path, int32_t result)
    {
        calls.append({QString::fromLatin1(what), path});
        return result;
    }
};

}  // namespace brindle::test
