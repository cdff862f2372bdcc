#pragma once
// The "Renaming template:" group of the main window: the list of the templates
// saved in this run ("templateList"), "Save as..." ("saveTemplateButton") and
// "Delete" ("deleteTemplateButton"). The main window stores and deletes the
// templates (main_window_templates.cpp); this part keeps the list.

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

    // The chosen entry's name; empty while none is chosen.
    QString templateName() const;
    // Appends a saved template's name and chooses it (without templateChosen()).
    void addTemplateName(const QString& name);
    // Removes every entry of exactly this name; no entry is chosen afterwards.
    void removeTemplateName(const QString& name);
    // "Delete" is off only while the chosen name is "default" (any letter case).
    void updateDeleteButton();

signals:
    void saveTemplateClicked();
    void deleteTemplateClicked();
    // The user picked an entry of the list.
    void templateChosen();

private:
    QComboBox* templateList_;
    QPushButton* saveTemplateButton_;
    QPushButton* deleteTemplateButton_;
};

}  // namespace brindle
