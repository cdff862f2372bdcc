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
    row->setContentsMargins(pixelsAcross(120), pixelsDown(45), pixelsAcross(120), pixelsDown(75));
    row->setSpacing(pixelsAcross(105));
    row->addWidget(templateList_, 1);
    row->addWidget(saveTemplateButton_);
    row->addWidget(deleteTemplateButton_);
}

DesignSizes TemplateBox::designSizes()
{
    return {{templateList_, QSize(1935, 0)},
            {saveTemplateButton_, QSize(1095, 0)},
            {deleteTemplateButton_, QSize(1095, 0)},
            {this, QSize(4575, 0)}};
}

}  // namespace brindle
