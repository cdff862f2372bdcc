#pragma once
// The grid's menu as the program's table makes it, in the form menuEntries()
// reads a shown menu: captions, "-" for a separator.

#include <QString>
#include <QStringList>

#include "filelist/grid_view_options.h"

namespace brindle::test {

inline QStringList fileListMenuTexts(int groupByIndex, bool recordRow)
{
    QStringList out;
    for (const FileListMenuEntry& e : fileListMenuEntries(groupByIndex, recordRow)) {
        if (e.separatorAbove)
            out << QStringLiteral("-");
        out << QString::fromLatin1(fileListCommandRow(e.command).caption);
    }
    return out;
}

}  // namespace brindle::test
