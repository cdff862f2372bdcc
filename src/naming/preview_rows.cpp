/*
 * Main-thread form of the preview's per-row step. walkPreviewRow picks the rows to name, the
 * prepared pattern names each one from what the reader reads, and writePreviewName swaps the name
 * into the row.
 */
#include "naming/preview_rows.h"

namespace brindle {

void shareIfUnchanged(QString& name, const QString& sourceName)
{
    // The size and emptiness checks settle most differing names before the full comparison. An
    // empty name keeps its own storage.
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
