#include "naming/name_compose.h"

#include "app/error.h"
#include "filelist/file_row.h"
#include "platform/names.h"
#include "naming/name_rules.h"
#include "naming/value_format.h"

namespace brindle {

namespace {

QString borrowed(const QString& text)
{
    return text.isNull() ? QString() : QString::fromRawData(text.constData(), text.size());
}

}  // namespace

PreviewReader::PreviewReader(const Pattern& pattern)
{
    for (const PatternItem& item : pattern) {
        switch (item.type) {
        case PatternItemType::ParentName: needsFolder_ = true; break;
        case PatternItemType::FileDate: needsDate_ = true; break;
        case PatternItemType::TodayDate: needsToday_ = true; break;
        case PatternItemType::Text:
        case PatternItemType::SourceName:
        case PatternItemType::Extension:
        case PatternItemType::Counter: break;   // the source name is read for every row
        }
    }
}

PreviewRow PreviewReader::read(const FileRow& record, const std::function<QDate()>& today) const
{
    PreviewRow input;
    input.checked = record.checked;
    // The texts are borrowed, not shared: the row outlives the name being
    // made, and sharing would write to each text's count (a cache miss that
    // stalls) and, for a folder's name, have the threads fight over one count.
    input.source.sourceName = borrowed(record.sourceName);
    if (needsFolder_)
        input.source.folderName = borrowed(record.folderName);
    // The stamp's fields as they are stored (no conversion between zones),
    // read without building a date-time object for every row.
    if (needsDate_) {
        input.source.fileDay = record.date.day();
        input.source.fileTime = record.date.timeOfDay();
    }
    if (needsToday_ && record.checked)
        input.source.today = today();
    return input;
}

QString namePartOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString extensionPartOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

QString nameElement(const QString& source, const PreparedRules& rules)
{
    // The length is taken before the rules and again only after a replacement:
    // a removal that empties the part keeps its add texts, a replacement that
    // empties it drops the whole element.
    const RuleBlock& block = *rules.block;
    qsizetype length = source.size();
    // A name read from disk may hold bytes that are not UTF-8 (an old Latin-1
    // name). A part the rules leave alone keeps them, so its bytes on disk stay
    // as they were; a part they rewrite is being fixed, and gets each such byte
    // as the Western character it most likely meant, so the rules see "é" and
    // the new name is valid UTF-8. Whether they rewrite it is what they do to
    // that reading: a replacement that finds nothing, a removal of nothing, a
    // letter case the part already has give the reading back, and the part
    // keeps its own bytes, so the file keeps its name.
    const bool readAsWestern = rewritesPart(block) && platform::holdsRawBytes(source);
    const QString western = readAsWestern ? platform::rawBytesAsWestern(source) : QString();
    QString part = applyCase(readAsWestern ? western : source, block.letterCase);
    part = applyRemoveMode(part, rules);
    if (!block.replaceWhat.isEmpty()) {
        part = applyReplace(part, rules);
        length = part.size();
    }
    if (readAsWestern && part == western)
        part = source;
    part = applyAddMode(part, block);
    return length > 0 ? part : QString();
}

QString nameElement(const QString& source, const RuleBlock& block)
{
    return nameElement(source, PreparedRules(block));
}

PreparedPattern::PreparedPattern(const Pattern& pattern, const QLocale& locale)
{
    items_.reserve(pattern.size());
    for (const PatternItem& item : pattern) {
        Item prepared{&item, std::nullopt, {}, {}};
        switch (item.type) {
        case PatternItemType::SourceName: prepared.rules.emplace(item.sourceNameRules); break;
        case PatternItemType::Extension: prepared.rules.emplace(item.extensionRules); break;
        case PatternItemType::ParentName: prepared.rules.emplace(item.parentNameRules); break;
        case PatternItemType::FileDate: prepared.date = DateFormat(item.fileDateFormat, locale); break;
        case PatternItemType::TodayDate: prepared.date = DateFormat(item.todayFormat, locale); break;
        case PatternItemType::Counter: prepared.number = NumberFormat(item.counterFormat, locale); break;
        case PatternItemType::Text: fixedSize_ += item.text.size(); break;
        }
        items_.push_back(std::move(prepared));
    }
}

void PreparedPattern::appendPiece(QString& out, const Item& prepared, const NameSource& row) const
{
    const PatternItem& item = *prepared.item;
    switch (item.type) {
    case PatternItemType::Text:
        out += item.text;
        break;
    case PatternItemType::SourceName:
        out += nameElement(namePartOf(row.sourceName), *prepared.rules);
        break;
    case PatternItemType::Extension:
        out += nameElement(extensionPartOf(row.sourceName), *prepared.rules);
        break;
    case PatternItemType::ParentName:
        out += nameElement(row.folderName, *prepared.rules);
        break;
    case PatternItemType::FileDate:
        // A file without a usable time has no date to show.
        if (!prepared.date.isEmpty())
            prepared.date.appendTo(out, row.fileDay, row.fileTime);
        break;
    case PatternItemType::TodayDate:
        if (!prepared.date.isEmpty())
            prepared.date.appendTo(out, row.today, QTime(0, 0));
        break;
    case PatternItemType::Counter:
        prepared.number.appendTo(out, item.counterValue);
        break;
    }
}

QString PreparedPattern::compose(const NameSource& row) const
{
    // Built in one working buffer that keeps its storage from row to row;
    // the name itself, which its row keeps, gets storage of its own size.
    scratch_.resize(0);
    scratch_.reserve(fixedSize_ + 2 * row.sourceName.size() + 32);
    for (const Item& item : items_)
        appendPiece(scratch_, item, row);
    return QString(scratch_.constData(), scratch_.size());
}

std::optional<QString> PreparedPattern::previewNameTrimmedBy(const PreviewRow& row,
                                                             QString (*trim)(const QString&)) const
{
    if (row.renamedByLastRun)
        return std::nullopt;
    if (!row.checked)
        return QString();
    return trim(compose(row.source));
}

std::optional<QString> PreparedPattern::previewName(const PreviewRow& row) const
{
    return previewNameTrimmedBy(row, trimTrailingDotsAndBlanks);
}

std::optional<QString> PreparedPattern::previewNameQuietly(const PreviewRow& row) const
{
    return previewNameTrimmedBy(row, trimTrailingDotsAndBlanksQuietly);
}

QString itemPiece(const PatternItem& item, const NameSource& row, const QLocale& locale)
{
    return PreparedPattern(Pattern{item}, locale).compose(row);
}

QString composeName(const Pattern& pattern, const NameSource& row, const QLocale& locale)
{
    return PreparedPattern(pattern, locale).compose(row);
}

QString trimTrailingDotsAndBlanks(const QString& name)
{
    const ErrorScope scope("mMain.NormalizeExt(sName)", [&] { return errValues(name); });
    return trimTrailingDotsAndBlanksQuietly(name);
}

QString trimTrailingDotsAndBlanksQuietly(const QString& name)
{
    // Cutting the dot-separated pieces that are empty or blank from the end
    // and then the trailing blanks leaves the text up to its last character
    // that is neither a dot nor a blank.
    qsizetype end = name.size();
    while (end > 0 && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1) == QLatin1Char(' ')))
        --end;
    return end == name.size() ? name : name.left(end);
}

std::optional<QString> previewName(const Pattern& pattern, const PreviewRow& row,
                                   const QLocale& locale)
{
    return PreparedPattern(pattern, locale).previewName(row);
}

}  // namespace brindle
