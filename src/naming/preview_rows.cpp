#include "naming/preview_rows.h"

namespace brindle {

namespace {

QString borrowed(const QString& text)
{
    return text.isNull() ? QString() : QString::fromRawData(text.constData(), text.size());
}

}  // namespace

PreviewReader::PreviewReader(const Pattern& pattern)
    : needsFolder_(hasItemOfType(pattern, PatternItemType::ParentName)),
      needsDate_(hasItemOfType(pattern, PatternItemType::FileDate)),
      needsToday_(hasItemOfType(pattern, PatternItemType::TodayDate))
{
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

void shareIfUnchanged(QString& name, const QString& sourceName)
{
    if (name.size() == sourceName.size() && !name.isEmpty() && name == sourceName)
        name = sourceName;
}

void writePreviewName(FileGrid& grid, int record, QString& name)
{
    FileRow& row = grid.recordForEdit(record);
    row.newName.swap(name);
    if (row.statusColor != StatusColor::Red)
        row.statusText = StatusText::Waiting;
    grid.noteChanged(record);
}

void previewRowHere(FileGrid& grid, int r, const PreparedPattern& prepared, PreviewCounters& counters,
                    const PreviewReader& reader, const std::function<QDate()>& today)
{
    walkPreviewRow(grid, r, counters, [&](int record, const FileRow& row) {
        QString name = prepared.previewName(reader.read(row, today)).value_or(QString());
        shareIfUnchanged(name, row.sourceName);
        writePreviewName(grid, record, name);
    });
}

}  // namespace brindle
