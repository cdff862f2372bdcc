#include "renaming/name_compose.h"

#include "app/error.h"
#include "app/path_helpers.h"
#include "renaming/name_rules.h"
#include "renaming/value_format.h"

namespace brindle {

QString namePartOf(const QString& fileName)
{
    return GetFileName(fileName, QStringLiteral("."));
}

QString extensionPartOf(const QString& fileName)
{
    return GetFileExt(fileName, QStringLiteral("."));
}

QString nameElement(const QString& source, const RuleBlock& block)
{
    // The length is taken before the rules and again only after a replacement:
    // a removal that empties the part keeps its add texts, a replacement that
    // empties it drops the whole element.
    qsizetype length = source.size();
    QString part = applyCase(source, block.Case);
    part = applyCutMode(part, block);
    if (!block.ReplaceWhat.isEmpty()) {
        part = applyReplace(part, block);
        length = part.size();
    }
    part = applyAddMode(part, block);
    return length > 0 ? part : QString();
}

QString itemPiece(const ConstrItem& item, const NameSource& row, const QLocale& locale)
{
    switch (item.ItemType) {
    case kItemText:
        return item.ItemText;
    case kItemSourceName:
        return nameElement(namePartOf(row.sourceName), item.File);
    case kItemExtension:
        return nameElement(extensionPartOf(row.sourceName), item.Ext);
    case kItemParentName:
        return nameElement(row.folderName, item.Parent);
    case kItemFileDate:
        // A file without a usable time has no date to show.
        if (item.DateFormat.isEmpty() || !row.fileDate.isValid())
            return QString();
        return formatDateTime(row.fileDate, item.DateFormat, locale);
    case kItemTodayDate:
        if (item.TodayFormat.isEmpty())
            return QString();
        return formatDate(row.today, item.TodayFormat, locale);
    case kItemCounter:
        return formatNumber(item.CounterValue, item.CounterFormat, locale);
    default:
        return QString();
    }
}

QString composeName(const ArrConstr& pattern, const NameSource& row, const QLocale& locale)
{
    QString result;
    for (const ConstrItem& item : pattern)
        result += itemPiece(item, row, locale);
    return result;
}

QString NormalizeExt(const QString& sName)
{
    return errGuard("mMain.NormalizeExt(sName)", [&] { return errValues(sName); }, [&] {
        // Cutting the dot-separated pieces that are empty or blank from the end
        // and then the trailing blanks leaves the text up to its last character
        // that is neither a dot nor a blank.
        qsizetype end = sName.size();
        while (end > 0 && (sName.at(end - 1) == QLatin1Char('.') ||
                           sName.at(end - 1) == QLatin1Char(' ')))
            --end;
        return sName.left(end);
    });
}

std::optional<QString> previewName(const ArrConstr& pattern, const PreviewRow& row,
                                   const QLocale& locale)
{
    if (row.renamedByLastRun)
        return std::nullopt;
    if (!row.checked)
        return QString();
    return NormalizeExt(composeName(pattern, row.source, locale));
}

}  // namespace brindle
