#pragma once
// The two report windows of a rename run: the files whose operation failed
// ("Renaming failure") and the files that got a numbered name because the
// planned one was taken ("Resolved conflicts"). Each is loaded once, hidden,
// at start-up, filled from the run's rows, shown after a completed run and
// hidden again by OK; the main window unloads both when it closes.
//
// Rows are grouped by folder (groups in ascending order, always open); a
// right click on a file row offers the three row commands, a double-click
// shows the file in the file manager.

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

#include "app/row_commands.h"
#include "renaming/reports.h"

class QAction;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace brindle {

// Controls (objectName): the grid "fileTree", the count below it
// "countLabel", "okButton", and the row menu "rowMenu" with the actions
// "openInFileManagerAction", "executeAction" and "showPropertiesAction".
class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportKind kind() const { return kind_; }

    // Builds the grid from the rows: one group per folder, ascending, rows in
    // the order they were added, every group open.
    void redisplay();
    int recordCount() const { return static_cast<int>(rows_.size()); }

    // The file a row stands for (see each window); "" for a group row or no row.
    QString rowPath(const QModelIndex& index) const;
    // rowPath() of the first selected row in display order.
    QString selectedRowPath() const;

    // The caption below the grid: "0 files" until a run sets its count.
    QString countCaption() const;
    void setCountCaption(const QString& caption);

    // Stores the placement; the owner calls it when the program closes. Only
    // the first call stores.
    void savePlacement();

    // Shows the window modally through modalShower().
    void showModally();
    // How a report is shown modally; tests replace it so that nothing waits.
    static std::function<void(ReportWindow&)>& modalShower();

protected:
    struct Column {
        const char* caption;
        int width;
        bool resizable;
        bool shown;
    };
    // signatureName is the window's name in its error reports.
    ReportWindow(ReportKind kind, const char* signatureName, const QString& caption, std::vector<Column> columns,
                 QWidget* owner);
    // Removes every row (the window shows none after redisplay()).
    void clearRows();
    // Adds one row: its cells in column order.
    void addRow(QStringList cells) { rows_.push_back(std::move(cells)); }
    // The path of a row from its cells.
    virtual QString pathOfRow(const QStringList& cells) const = 0;

private:
    QAction* makeRowAction(const QString& caption, const char* name, RowCommand command);
    void setUp();
    void onOkClicked();
    void onRowMenuRequested(const QPoint& pos);
    void onRowDoubleClicked(const QModelIndex& index);
    void onGroupCollapsed(const QModelIndex& index);
    void runOnSelectedRow(RowCommand command);
    int rowIndexAt(const QModelIndex& index) const;
    QByteArray signature(const char* handler) const;

    ReportKind kind_;
    QByteArray signatureName_;
    std::vector<Column> columns_;
    std::vector<QStringList> rows_;
    QTreeView* fileTree_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QMenu* rowMenu_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    bool placementSaved_ = false;
};

// "Renaming failure": the files that stayed where they were.
class FailureReportWindow final : public ReportWindow {
    Q_OBJECT
public:
    explicit FailureReportWindow(QWidget* owner = nullptr);
    // Adds the file `fileName` in `folder` (ending in the separator) that
    // should have become `newFileName`; a reason, when given, is the row's
    // tooltip. No re-display.
    void appendRow(const QString& folder, const QString& fileName, const QString& newFileName,
                   const QString& reason = QString());
    // Replaces the rows with the run's and re-displays.
    void setRows(const std::vector<FailureReportRow>& rows);

protected:
    // The folder + the file name it kept.
    QString pathOfRow(const QStringList& cells) const override;
};

// "Resolved conflicts": the files under the numbered name they got.
class ConflictReportWindow final : public ReportWindow {
    Q_OBJECT
public:
    explicit ConflictReportWindow(QWidget* owner = nullptr);
    // Adds the file `fileName` from `sourceFolder` that was to become
    // `plannedFileName` and got `finalFileName`; `outputFolder` is where a
    // copy or move put it, "" for a rename in place. No re-display.
    void appendRow(const QString& sourceFolder, const QString& outputFolder, const QString& fileName,
                   const QString& finalFileName, const QString& plannedFileName);
    // Replaces the rows with the run's and re-displays.
    void setRows(const std::vector<ConflictReportRow>& rows);

protected:
    // The output folder (the source folder for a rename in place) + the final name.
    QString pathOfRow(const QStringList& cells) const override;
};

// The two windows while the program runs.
inline QPointer<FailureReportWindow> gFailureReportWindow;
inline QPointer<ConflictReportWindow> gConflictReportWindow;

// Loads the failure report, then the conflict report, hidden, owned by
// `owner`; a window already loaded is kept.
void createReportWindows(QWidget* owner);
// Unloads the failure report, then the conflict report: each stores its
// placement and is released.
void destroyReportWindows();
// Gives both windows the rows of the session, without showing them.
void fillReportWindows(const RunSession& session);
// What a completed run calls for each report that holds rows, after
// fillReportWindows: sets the count caption of the window of `kind` and shows
// it modally over `owner` (loading the windows first, filled from the
// session, when they are not).
void showRunReport(ReportKind kind, const QString& countCaption, const RunSession& session, QWidget* owner);

}  // namespace brindle
