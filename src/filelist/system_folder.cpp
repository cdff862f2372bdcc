/*
 * Classifies a source folder against each system folder by whole path components, on both its
 * written and its real path. relationOf does the classifying; systemFoldersConcerned returns an
 * exact match at once, otherwise lists the Inside hits before the Holds hits.
 * systemFoldersConcernedBy supplies the platform's folders and the real path.
 */
#include "filelist/system_folder.h"

#include <QDir>

#include "app/error.h"
#include "platform/names.h"
#include "platform/system_folders.h"

namespace brindle {

namespace {

enum class Relation { None, Same, Inside, Holds };

// How folder `path` stands to `system`, both cleaned, by whole components.
Relation relationOf(const QString& path, const QString& system)
{
    const Qt::CaseSensitivity cs = platform::nameCaseSensitivity();
    if (path.isEmpty())
        return Relation::None;
    if (path.compare(system, cs) == 0)
        return Relation::Same;
    // The added separator keeps whole components: for system "/usr" the prefix is "/usr/", so
    // "/usr/lib" lies inside but "/usrx" does not.
    const QString sysPrefix = system.endsWith(platform::kPathSeparator) ? system : system + platform::kPathSeparator;
    if (path.startsWith(sysPrefix, cs))
        return Relation::Inside;
    const QString pathPrefix = path.endsWith(platform::kPathSeparator) ? path : path + platform::kPathSeparator;
    if (system.startsWith(pathPrefix, cs))
        return Relation::Holds;
    return Relation::None;
}

QString cleaned(const QString& path)
{
    // An empty path stays empty, so relationOf gives None for an unknown real path.
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

}  // namespace

QString systemFoldersConcerned(const QString& source, const QString& realSource, const QStringList& systemFolders)
{
    // An exact match on either path wins before any Inside or Holds test.
    const QString paths[2] = {cleaned(source), cleaned(realSource)};
    for (const QString& p : paths) {
        for (const QString& f : systemFolders) {
            if (relationOf(p, cleaned(f)) == Relation::Same)
                return f;
        }
    }
    QStringList hits;
    for (Relation wanted : {Relation::Inside, Relation::Holds}) {
        for (const QString& f : systemFolders) {
            const QString cf = cleaned(f);
            // The contains check lists a folder once, even when it matches both paths or both
            // relations.
            if (!hits.contains(f) && (relationOf(paths[0], cf) == wanted || relationOf(paths[1], cf) == wanted))
                hits << f;
        }
    }
    QString out;
    for (const QString& f : hits)
        out += f + QLatin1Char('\n');
    return out;
}

QString systemFoldersConcernedBy(const QString& sourcePath)
{
    const ErrorScope scope("MainWindow.SystemFolder(pSourcePath)", [&] { return errValues(sourcePath); });
    return systemFoldersConcerned(sourcePath, platform::realPath(sourcePath),
                                  platform::systemFolders());
}

}  // namespace brindle
