/*
 * Builds the output folder page and keeps it in step with the chosen destination. The constructor
 * lays out the destination list, the folder field and the browse button in one row above the
 * subfolder box, then wires the list and the button to two private handlers. onDestinationChosen
 * shows the folder controls only when the destination copies or moves, and gives the field the
 * look of the source folder field set through setSourceFolderField. The accessors read and write
 * the controls directly, so the controls themselves hold the page's state.
 */
#include "renaming/widgets/output_folder_pane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/error.h"
#include "app/path_helpers.h"
#include "app/shell.h"
#include "app/widgets/named_controls.h"

namespace brindle {

OutputFolderPane::OutputFolderPane(QWidget* parent)
    : QWidget(parent),
      destinationList_(named(new QComboBox(this), "destinationList")),
      outputFolderEdit_(named(new QLineEdit(this), "outputFolderEdit")),
      browseOutputButton_(named(new QPushButton(QStringLiteral("..."), this), "browseOutputButton")),
      createSubfoldersBox_(named(new QCheckBox(QStringLiteral("&Create subfolders"), this), "createSubfoldersBox"))
{
    setObjectName(QStringLiteral("outputFolderPane"));
    browseOutputButton_->setToolTip(QStringLiteral("Choose the output folder"));
    destinationList_->setEditable(false);  // pick from the list only
    destinationList_->addItems(
        {QStringLiteral("Use source folder"), QStringLiteral("Copy to"), QStringLiteral("Move to")});

    // The destination, the folder and its button in one row, the subfolder
    // switch below them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(pixelsAcross(90), pixelsDown(60), pixelsAcross(90), pixelsDown(60));
    layout->setSpacing(pixelsDown(60));
    auto* row = new QHBoxLayout;
    row->addWidget(destinationList_);
    // Stretch factor 1 gives the folder field all of the row's spare width; the list and the
    // button keep their natural size.
    row->addWidget(outputFolderEdit_, 1);
    row->addWidget(browseOutputButton_);
    layout->addLayout(row);
    layout->addWidget(createSubfoldersBox_);

    connect(destinationList_, &QComboBox::currentIndexChanged, this, &OutputFolderPane::onDestinationChosen);
    connect(browseOutputButton_, &QPushButton::clicked, this, &OutputFolderPane::onBrowseClicked);
    // addItems already selected index 0 before the connection existed, so no signal announced it;
    // this call sets the folder controls for that first entry before the page is seen.
    onDestinationChosen();
}

OutputMode OutputFolderPane::outputMode() const { return outputModeAt(destinationList_->currentIndex()); }

void OutputFolderPane::setOutputMode(OutputMode mode)
{
    destinationList_->setCurrentIndex(outputModeIndex(mode));
    // Setting the same index raises no change, yet the handler must run.
    onDestinationChosen();
}

QString OutputFolderPane::outputFolder() const { return outputFolderEdit_->text(); }
void OutputFolderPane::setOutputFolder(const QString& folder) { outputFolderEdit_->setText(folder); }
bool OutputFolderPane::createSubfolders() const { return createSubfoldersBox_->isChecked(); }
void OutputFolderPane::setCreateSubfolders(bool on) { createSubfoldersBox_->setChecked(on); }

NarrowButtons OutputFolderPane::narrowButtons() const { return {{browseOutputButton_, QSize(375, 0)}}; }

void OutputFolderPane::onDestinationChosen()
try {
    const ErrorScope scope("Form1.cmbDestination_Click");
    const int index = destinationList_->currentIndex();
    // A list with no selection reports -1; only the three entries added in the constructor are
    // mapped, and any other index leaves the controls as they are.
    if (index < 0 || index > 2)
        return;
    const bool shown = copiesOrMoves(outputModeAt(index));
    // The three controls follow one flag, so they are always shown or hidden together.
    outputFolderEdit_->setVisible(shown);
    browseOutputButton_->setVisible(shown);
    createSubfoldersBox_->setVisible(shown);
    // The output folder field looks like the source folder field whenever shown.
    if (shown && sourceField_)
        outputFolderEdit_->setPalette(sourceField_->palette());
    else
        outputFolderEdit_->setPalette(outputFolderEdit_->window()->palette());
} catch (...) {
    // Exceptions end here, so none leaves the slot into Qt's event loop.
    reportCaughtError();
}

void OutputFolderPane::onBrowseClicked()
try {
    const ErrorScope scope("Form1.bnDestination_Click");
    // The dialog starts at the output folder; a cancelled one keeps the text.
    const QString chosen = withTrailingSeparator(browseForTargetFolder(outputFolderEdit_->text()));
    if (chosen.isEmpty())
        return;
    // The folder reaches the field already ending in a separator, as withTrailingSeparator
    // returned it.
    outputFolderEdit_->setText(chosen);
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
