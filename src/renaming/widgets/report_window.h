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
#include <memory>
#include <vector>

#include "renaming/reports.h"

class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace brindle {

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    ReportKind kind() const { return kind_; }

    // Removes every row (the window shows none after redisplay()).
    void clearRecords();
    // Builds the grid from the rows: one group per folder, ascending, rows in
    // the order they were added, every group open.
    void redisplay();
    int recordCount() const { return static_cast<int>(rows_.size()); }

    // The file a row stands for (see each window); "" for a group row or no row.
    QString rowPath(const QModelIndex& index) const;
    // rowPath() of the first selected row in display order.
    QString selectedRowPath() const;

    // The row popup: "Open in Explorer", "Execute", then "Properties" after a
    // separator. Choosing an entry runs CommandBars1_Execute with its id.
    std::unique_ptr<QMenu> buildRowPopup();

    // Handlers.
    void bnOK_Click();
    void CommandBars1_Execute(int id);
    // Stores the placement; the owner calls it once, when the program closes.
    void Form_Unload();

    // Shows the window modally through modalShower().
    void showModally();
    // How a report is shown modally; tests replace it so that nothing waits.
    static std::function<void(ReportWindow&)>& modalShower();

    QWidget* TabControlPage1 = nullptr;
    QTreeView* ReportControl1 = nullptr;
    QLabel* lbFilesCount = nullptr;
    QPushButton* bnOK = nullptr;

protected:
    struct Column {
        const char* caption;
        int width;
        bool resizable;
        bool shown;
    };
    ReportWindow(ReportKind kind, const char* name, const QString& caption, std::vector<Column> columns,
                 QWidget* owner);
    // Appends one row: its items in column order.
    void appendRow(QStringList items) { rows_.push_back(std::move(items)); }
    // The path of a row from its items.
    virtual QString pathOfRow(const QStringList& items) const = 0;

private:
    void Form_Load();
    void onRowRClick(const QPoint& pos);
    void onRowDblClick(const QModelIndex& index);
    void onCollapsed(const QModelIndex& index);
    int recordAt(const QModelIndex& index) const;
    QByteArray signature(const char* handler) const;

    ReportKind kind_;
    QByteArray name_;
    std::vector<Column> columns_;
    std::vector<QStringList> rows_;
    QStandardItemModel* model_ = nullptr;
    bool unloaded_ = false;
};

// "Renaming failure": the files that stayed where they were.
class FileErrorReport final : public ReportWindow {
    Q_OBJECT
public:
    explicit FileErrorReport(QWidget* owner = nullptr);
    // pParentName and pDate are accepted and shown nowhere. No re-display.
    void AddRecord(const QString& pParentName, const QString& pPatn, const QString& pFileName, const QString& pDate,
                   const QString& pNewFileName);
    // Replaces the rows with the run's and re-displays.
    void setRows(const std::vector<FailureReportRow>& rows);

protected:
    // Path + Source file name.
    QString pathOfRow(const QStringList& items) const override;
};

// "Resolved conflicts": the files under the numbered name they got.
class FileConflictReport final : public ReportWindow {
    Q_OBJECT
public:
    explicit FileConflictReport(QWidget* owner = nullptr);
    // No re-display.
    void AddRecord(const QString& pPatn, const QString& pNewPatn, const QString& pFileName,
                   const QString& pFinalFileName, const QString& pPlannedFileName);
    void setRows(const std::vector<ConflictReportRow>& rows);

protected:
    // NewPath (or Path for a rename in place) + Final file name.
    QString pathOfRow(const QStringList& items) const override;
};

// The two windows while the program runs.
inline QPointer<FileErrorReport> gFileErrorReport;
inline QPointer<FileConflictReport> gFileConflictReport;

// Loads the failure report, then the conflict report, hidden, owned by
// `owner`; a window already loaded is kept.
void createReportWindows(QWidget* owner);
// Unloads the failure report, then the conflict report: each stores its
// placement and is released.
void unloadReportWindows();
// Gives both windows the rows of the session, without showing them.
void fillReportWindows(const RunSession& session);
// What a completed run calls for each report that holds rows: fills the
// window of `kind` from the session, sets its count caption and shows it
// modally over `owner` (loading the windows first when they are not).
void showRunReport(ReportKind kind, const QString& countCaption, const RunSession& session, QWidget* owner);

}  // namespace brindle
