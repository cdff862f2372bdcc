#pragma once
// The "Renaming template:" group of the main window: the template list
// ("templateList"), "Save as..." ("saveTemplateButton") and "Delete"
// ("deleteTemplateButton"). Saving and loading templates is not built yet:
// the controls are in place and do nothing.

#include <QGroupBox>

#include "app/widgets/window_config.h"

class QComboBox;
class QPushButton;

namespace brindle {

class TemplateBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TemplateBox(QWidget* parent = nullptr);

    DesignSizes designSizes();

private:
    QComboBox* templateList_;
    QPushButton* saveTemplateButton_;
    QPushButton* deleteTemplateButton_;
};

}  // namespace brindle
