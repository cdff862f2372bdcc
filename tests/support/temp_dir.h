#pragma once
// A fresh temporary folder per test, with helpers to lay out small fixtures.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace brindle::test {

class TempDir {
public:
    TempDir();
    // A fresh folder below `base` (on the file system a test needs).
    explicit TempDir(const QString& base);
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

private:
    QTemporaryDir dir_;
};

}  // namespace brindle::test
