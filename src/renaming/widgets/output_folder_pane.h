#pragma once
// The "Output folder" page: where the run puts the files (rename in place,
// copy to or move to the output folder), the output folder with its browse
// button, and whether the source's subfolders are recreated there.
//
// Controls (objectName): "destinationList" ("Use source folder", "Copy to",
// "Move to"), "outputFolderEdit", "browseOutputButton" ("..."),
// "createSubfoldersBox" ("Create subfolders"). The folder, its button and the
// box show only for "Copy to" and "Move to".

#include <QWidget>

#include "app/widgets/window_config.h"
#include "filelist/output_mode.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace brindle {

class OutputFolderPane : public QWidget {
    Q_OBJECT
public:
    explicit OutputFolderPane(QWidget* parent = nullptr);

    // The source folder field: the output folder field takes on its look
    // when shown.
    void setSourceFolderField(const QLineEdit* field) { sourceField_ = field; }

    // The destination as the run takes it: RenameInPlace ("Use source
    // folder"), Copy ("Copy to") or Move ("Move to").
    OutputMode outputMode() const;
    void setOutputMode(OutputMode mode);
    QString outputFolder() const;
    void setOutputFolder(const QString& folder);
    bool createSubfolders() const;
    void setCreateSubfolders(bool on);

    // The "..." button, kept narrow by the window that shows the page.
    NarrowButtons narrowButtons() const;

private:
    void onDestinationChosen();
    void onBrowseClicked();

    QComboBox* destinationList_;
    QLineEdit* outputFolderEdit_;
    QPushButton* browseOutputButton_;
    QCheckBox* createSubfoldersBox_;
    const QLineEdit* sourceField_ = nullptr;
};

}  // namespace brindle
