#include "renaming/widgets/output_folder_pane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "app/shell.h"

namespace brindle {

OutputFolderPane::OutputFolderPane(QWidget* parent)
    : QWidget(parent),
      cmbDestination(new QComboBox(this)),
      fdDestination(new QLineEdit(this)),
      bnDestination(new QPushButton(QStringLiteral("..."), this)),
      chDestinationSubfolders(new QCheckBox(QStringLiteral("Create subfolders"), this))
{
    cmbDestination->setEditable(false);
    cmbDestination->addItems(
        {QStringLiteral("Use source folder"), QStringLiteral("Copy to"), QStringLiteral("Move to")});
    bnDestination->setFixedWidth(bnDestination->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);

    auto* row = new QHBoxLayout;
    row->addWidget(fdDestination, 1);
    row->addWidget(bnDestination);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cmbDestination);
    layout->addLayout(row);
    layout->addWidget(chDestinationSubfolders);
    layout->addStretch(1);

    connect(cmbDestination, &QComboBox::currentIndexChanged, this, [this] { cmbDestination_Click(); });
    connect(bnDestination, &QPushButton::clicked, this, [this] { bnDestination_Click(); });
    cmbDestination_Click();
}

int16_t OutputFolderPane::outputFolderMode() const { return static_cast<int16_t>(cmbDestination->currentIndex()); }

void OutputFolderPane::setOutputFolderMode(int16_t mode)
{
    cmbDestination->setCurrentIndex(mode);
    // Setting the same index raises no change, yet the handler must run.
    cmbDestination_Click();
}

QString OutputFolderPane::outputFolder() const { return fdDestination->text(); }
void OutputFolderPane::setOutputFolder(const QString& folder) { fdDestination->setText(folder); }
bool OutputFolderPane::createSubfolders() const { return chDestinationSubfolders->isChecked(); }
void OutputFolderPane::setCreateSubfolders(bool on) { chDestinationSubfolders->setChecked(on); }

void OutputFolderPane::cmbDestination_Click()
{
    eventGuard("Form1.cmbDestination_Click", [&] {
        showDestinationControls(cmbDestination->currentIndex(), fdDestination, bnDestination,
                                chDestinationSubfolders, sourceField_);
    });
}

void OutputFolderPane::bnDestination_Click()
{
    eventGuard("Form1.bnDestination_Click", [&] { browseOutputFolder(sourceField_, fdDestination); });
}

void showDestinationControls(int index, QLineEdit* fdDestination, QPushButton* bnDestination,
                             QCheckBox* chDestinationSubfolders, const QLineEdit* sourceField)
{
    if (index < 0 || index > 2)
        return;
    const bool shown = index != 0;
    fdDestination->setVisible(shown);
    bnDestination->setVisible(shown);
    chDestinationSubfolders->setVisible(shown);
    // The output folder field looks like the source folder field whenever shown.
    if (shown && sourceField)
        fdDestination->setPalette(sourceField->palette());
    else
        fdDestination->setPalette(fdDestination->window()->palette());
}

void browseOutputFolder(const QLineEdit* sourceField, QLineEdit* fdDestination)
{
    gBrowseTarget = 1;
    const QString chosen =
        withTrailingSeparator(browseForTargetFolder(sourceField ? sourceField->text() : QString(), fdDestination->text()));
    if (chosen.isEmpty())
        return;  // cancelled: the field keeps its text
    fdDestination->setText(chosen);
}

}  // namespace brindle
