#include "renaming/name_compose.h"

#include "app/error.h"
#include "app/path_helpers.h"
#include "renaming/name_rules.h"
#include "renaming/value_format.h"

namespace brindle {

QString namePartOf(const QString& fileName)
{
    return fileBaseName(fileName, QStringLiteral("."));
}

QString extensionPartOf(const QString& fileName)
{
    return fileExtension(fileName, QStringLiteral("."));
}

QString nameElement(const QString& source, const RuleBlock& block)
{
    // The length is taken before the rules and again only after a replacement:
    // a removal that empties the part keeps its add texts, a replacement that
    // empties it drops the whole element.
    qsizetype length = source.size();
    QString part = applyCase(source, block.letterCase);
    part = applyRemoveMode(part, block);
    if (!block.replaceWhat.isEmpty()) {
        part = applyReplace(part, block);
        length = part.size();
    }
    part = applyAddMode(part, block);
    return length > 0 ? part : QString();
}

QString itemPiece(const PatternItem& item, const NameSource& row, const QLocale& locale)
{
    switch (item.type) {
    case PatternItemType::Text:
        return item.text;
    case PatternItemType::SourceName:
        return nameElement(namePartOf(row.sourceName), item.sourceNameRules);
    case PatternItemType::Extension:
        return nameElement(extensionPartOf(row.sourceName), item.extensionRules);
    case PatternItemType::ParentName:
        return nameElement(row.folderName, item.parentNameRules);
    case PatternItemType::FileDate:
        // A file without a usable time has no date to show.
        if (item.fileDateFormat.isEmpty() || !row.fileDate.isValid())
            return QString();
        return formatDateTime(row.fileDate, item.fileDateFormat, locale);
    case PatternItemType::TodayDate:
        if (item.todayFormat.isEmpty())
            return QString();
        return formatDate(row.today, item.todayFormat, locale);
    case PatternItemType::Counter:
        return formatNumber(item.counterValue, item.counterFormat, locale);
    default:
        return QString();
    }
}

QString composeName(const Pattern& pattern, const NameSource& row, const QLocale& locale)
{
    QString result;
    for (const PatternItem& item : pattern)
        result += itemPiece(item, row, locale);
    return result;
}

QString trimTrailingDotsAndBlanks(const QString& name)
{
    return errGuard("mMain.NormalizeExt(sName)", [&] { return errValues(name); }, [&] {
        // Cutting the dot-separated pieces that are empty or blank from the end
        // and then the trailing blanks leaves the text up to its last character
        // that is neither a dot nor a blank.
        qsizetype end = name.size();
        while (end > 0 && (name.at(end - 1) == QLatin1Char('.') ||
                           name.at(end - 1) == QLatin1Char(' ')))
            --end;
        return name.left(end);
    });
}

std::optional<QString> previewName(const Pattern& pattern, const PreviewRow& row,
                                   const QLocale& locale)
{
    if (row.renamedByLastRun)
        return std::nullopt;
    if (!row.checked)
        return QString();
    return trimTrailingDotsAndBlanks(composeName(pattern, row.source, locale));
}

}  // namespace brindle
