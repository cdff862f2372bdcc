#pragma once
// A fresh temporary folder per test, with helpers to lay out small fixtures.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace brindle::test {

class TempDir {
public:
    TempDir();
    // A fresh folder below `base` (on the file system a test needs).
    explicit TempDir(const QString& base);
    // Removes the folder with everything below it, whatever its names' bytes
    // or its depth.
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder's path, without a trailing separator.
    QString path() const;
    // path() + "/" + rel
    QString file(const QString& rel) const;
    // Writes a file (creating its folders); returns its full path.
    QString write(const QString& rel, const QByteArray& content = QByteArray("x"));
    QString mkdir(const QString& rel);
    bool exists(const QString& rel) const;
    QByteArray read(const QString& rel) const;
    // Relative paths of every file below the folder, sorted.
    QStringList files() const;

    // A file under a name given as raw bytes (one that need not be UTF-8) in
    // the existing folder `folder` (bytes, relative) below this one; returns
    // the full path in bytes.
    QByteArray writeBytes(const QByteArray& name, const QByteArray& content = QByteArray("x"),
                          const QByteArray& folder = QByteArray());
    // `levels` nested folders named `part` with the file `name` at the
    // bottom, made relative to descriptors, so the tree may pass the system's
    // path limit; returns the file's full path in bytes.
    QByteArray writeDeep(const QByteArray& part, int levels, const QByteArray& name);
    // The names in the folder `rel` as the system lists them, sorted.
    QList<QByteArray> entryBytes(const QString& rel = QString()) const;

private:
    QTemporaryDir dir_;
};

}  // namespace brindle::test
