/*
 * Keeps the main window's template list with its "Save as..." and "Delete" buttons in one row.
 * Button clicks and the user's own pick in the list are passed on as the group's signals for the
 * main window to handle. The list changes only through addTemplateName and removeTemplateName, and
 * the Delete button's state is recomputed only when updateDeleteButton is called.
 */
#include "mainwindow/widgets/template_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/widgets/named_controls.h"

namespace brindle {

TemplateBox::TemplateBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Renaming template:"), parent),
      templateList_(named(new QComboBox(this), "templateList")),
      saveTemplateButton_(named(new QPushButton(QStringLiteral("Save &as..."), this), "saveTemplateButton")),
      deleteTemplateButton_(named(new QPushButton(QStringLiteral("Dele&te"), this), "deleteTemplateButton"))
{
    setObjectName(QStringLiteral("templateBox"));
    templateList_->setEditable(false);  // pick from the list only
    // The group takes the height it needs, at the bottom of the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    // Margins and spacing are given in design units and converted by pixelsAcross and pixelsDown.
    row->setContentsMargins(pixelsAcross(120), pixelsDown(45), pixelsAcross(120), pixelsDown(75));
    row->setSpacing(pixelsAcross(105));
    // Stretch 1 gives the list all spare width; the buttons keep their own size.
    row->addWidget(templateList_, 1);
    row->addWidget(saveTemplateButton_);
    row->addWidget(deleteTemplateButton_);

    connect(saveTemplateButton_, &QPushButton::clicked, this, &TemplateBox::saveTemplateClicked);
    connect(deleteTemplateButton_, &QPushButton::clicked, this, &TemplateBox::deleteTemplateClicked);
    // activated: only the user's choice, never the program's own selection.
    connect(templateList_, &QComboBox::activated, this, &TemplateBox::templateChosen);
}

DesignSizes TemplateBox::designSizes()
{
    // Only widths are given for each control and for the whole group; every height is 0.
    return {{templateList_, QSize(1935, 0)},
            {saveTemplateButton_, QSize(1095, 0)},
            {deleteTemplateButton_, QSize(1095, 0)},
            {this, QSize(4575, 0)}};
}

// currentText() is empty while the current index is -1.
QString TemplateBox::templateName() const { return templateList_->currentText(); }

void TemplateBox::addTemplateName(const QString& name)
{
    templateList_->addItem(name);
    // A selection by program does not emit activated, so templateChosen() stays silent; the caller
    // updates the Delete button itself.
    templateList_->setCurrentIndex(templateList_->count() - 1);
}

void TemplateBox::removeTemplateName(const QString& name)
{
    // Walking backwards keeps the indices still to visit valid, e.g. "a","b","a" less "a": index 2
    // goes, 1 stays, 0 goes.
    for (int i = templateList_->count() - 1; i >= 0; --i)
        if (templateList_->itemText(i) == name)
            templateList_->removeItem(i);
    // This clears the choice but does not recompute the Delete button.
    templateList_->setCurrentIndex(-1);
}

void TemplateBox::updateDeleteButton()
{
    // Compared after toLower, so "Default" and "DEFAULT" turn Delete off too; an empty name turns
    // it on.
    deleteTemplateButton_->setEnabled(templateName().toLower() != QStringLiteral("default"));
}

}  // namespace brindle
