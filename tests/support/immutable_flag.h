#pragma once
// Makes a file or folder immutable (the file system's "i" attribute) for the
// life of the object: nobody, root included, may then write, replace or
// delete it, or add or remove a folder's entries. The flag is cleared again
// by the destructor, so the temp folder can be removed.

#include <QString>

namespace brindle::test {

class ImmutableFlag {
public:
    // Sets the flag on `path` (a file or a folder); `set()` says whether it
    // holds.
    explicit ImmutableFlag(const QString& path);
    ~ImmutableFlag();
    ImmutableFlag(const ImmutableFlag&) = delete;
    ImmutableFlag& operator=(const ImmutableFlag&) = delete;

    bool set() const { return set_; }
    // Why the flag could not be set (the system's message), for a skip.
    QString whyNot() const { return whyNot_; }
    // Clears the flag before the object goes, so the path takes writes again.
    void clear();

private:
    QString path_;
    bool set_ = false;
    QString whyNot_;
};

}  // namespace brindle::test
