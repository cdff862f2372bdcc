/*
 * A modal dialog that edits a ConflictOptions held by the caller. The constructor builds and lays
 * out the controls, wires the check box and the buttons, and then fills the controls from the
 * options. OK writes the controls back into the options, saves them and accepts; Cancel only
 * rejects, leaving the options as they were. Each handler runs inside eventGuard under its own
 * label.
 */
#include "renaming/widgets/conflict_options_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/error.h"
#include "app/settings_store.h"

namespace brindle {

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);  // "<Number>" is a caption, not markup
    return l;
}

}  // namespace

ConflictOptionsDialog::ConflictOptionsDialog(ConflictOptions& options, QWidget* parent)
    : QDialog(parent),
      chConflict(new QCheckBox(
          QStringLiteral("Add a number to the new file name if the name is already taken by another file."), this)),
      Label2(plainLabel(QStringLiteral("Numbering template: <New file name>"), this)),
      fdConflictLeft(new QLineEdit(this)),
      Label4(plainLabel(QStringLiteral("<Number>"), this)),
      fdConflictRight(new QLineEdit(this)),
      Label3(plainLabel(QStringLiteral(". <Extension>"), this)),
      bnOK(new QPushButton(QStringLiteral("OK"), this)),
      bnCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      options_(options)
{
    setWindowTitle(QStringLiteral("Conflicts"));
    // Both template boxes are capped at 80 pixels wide, and the stretch after them keeps the row
    // left-aligned.
    fdConflictLeft->setMaximumWidth(80);
    fdConflictRight->setMaximumWidth(80);

    auto* templ = new QHBoxLayout;
    templ->addWidget(Label2);
    templ->addWidget(fdConflictLeft);
    templ->addWidget(Label4);
    templ->addWidget(fdConflictRight);
    templ->addWidget(Label3);
    templ->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bnOK);
    buttons->addWidget(bnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chConflict);
    layout->addLayout(templ);
    layout->addStretch(1);
    layout->addLayout(buttons);

    bnOK->setDefault(true);
    connect(chConflict, &QCheckBox::toggled, this, [this] { chConflict_Click(); });
    connect(bnOK, &QPushButton::clicked, this, [this] { bnOK_Click(); });
    connect(bnCancel, &QPushButton::clicked, this, [this] { bnCancel_Click(); });
    // Filling comes after the connections, so a change of check state already reaches
    // chConflict_Click.
    Form_Load();
}

void ConflictOptionsDialog::Form_Load()
{
    eventGuard("Form8.Form_Load", [&] {
        chConflict->setChecked(options_.ConflictAddNumber == 1);
        fdConflictLeft->setText(options_.ConflictNumberLeft);
        fdConflictRight->setText(options_.ConflictNumberRight);
        // Called directly as well, because setChecked emits toggled only when the state changes;
        // an unchanged box would leave the template's visibility untouched.
        chConflict_Click();
        fdConflictLeft->selectAll();
        fdConflictLeft->setFocus();
    });
}

void ConflictOptionsDialog::chConflict_Click()
{
    eventGuard("Form8.chConflict_Click", [&] {
        const bool on = chConflict->isChecked();
        // The number texts and their captions show only while numbering is on.
        for (QWidget* w : {static_cast<QWidget*>(fdConflictLeft), static_cast<QWidget*>(fdConflictRight),
                           static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label4),
                           static_cast<QWidget*>(Label3)})
            w->setVisible(on);
    });
}

void ConflictOptionsDialog::bnOK_Click()
{
    eventGuard("Form8.bnOK_Click", [&] {
        // Hidden texts are taken over too: they come back when the box is checked again.
        options_.ConflictAddNumber = chConflict->isChecked() ? 1 : 0;
        options_.ConflictNumberLeft = fdConflictLeft->text();
        options_.ConflictNumberRight = fdConflictRight->text();
        // Saved on OK, so the choice is kept in the settings store as well as in the caller's
        // options.
        saveConflictOptions(settingsStore(), options_);
        accept();
    });
}

void ConflictOptionsDialog::bnCancel_Click()
{
    eventGuard("Form8.bnCancel_Click", [&] { reject(); });
}

void Command4_Click(ConflictOptions& options, QWidget* owner)
{
    eventGuard("Form1.Command4_Click", [&] {
        // The dialog lives on the stack, and exec blocks until it closes; the options change only
        // if OK was pressed.
        ConflictOptionsDialog dialog(options, owner);
        dialog.exec();
    });
}

}  // namespace brindle
