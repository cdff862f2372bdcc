#pragma once
// The "Output folder" page: where the run puts the files (rename in place,
// copy to or move to the output folder), the output folder with its browse
// button, and whether the source's subfolders are recreated there.

#include <QWidget>

#include <cstdint>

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
    void setSourceFolderField(QLineEdit* field) { sourceField_ = field; }

    // 0 "Use source folder", 1 "Copy to", 2 "Move to".
    int16_t outputFolderMode() const;
    void setOutputFolderMode(int16_t mode);
    QString outputFolder() const;
    void setOutputFolder(const QString& folder);
    bool createSubfolders() const;
    void setCreateSubfolders(bool on);

    // Handlers (also run when the window restores its settings).
    void cmbDestination_Click();
    void bnDestination_Click();

    QComboBox* cmbDestination;
    QLineEdit* fdDestination;
    QPushButton* bnDestination;
    QCheckBox* chDestinationSubfolders;

private:
    QLineEdit* sourceField_ = nullptr;
};

// The work of the two handlers on any set of destination controls (the main
// window's "Output folder" page has its own). Destination index 0 hides the
// output folder, its browse button and the subfolder switch, 1 and 2 show
// them (the folder field then looks like the source folder field); any other
// index changes nothing.
void showDestinationControls(int index, QLineEdit* fdDestination, QPushButton* bnDestination,
                             QCheckBox* chDestinationSubfolders, const QLineEdit* sourceField);
// Lets the user pick the output folder, starting at the field's text, and puts
// it, ending in the separator, into the field; a cancelled dialog keeps the text.
void browseOutputFolder(QLineEdit* fdDestination);

}  // namespace brindle
