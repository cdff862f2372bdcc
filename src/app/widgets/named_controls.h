#pragma once
// Every control is made with the objectName it is known by, its member name
// ("renameButton"): tests find it by that name, and the widget tree reads like
// the code. These name a control as it is made.

#include <QPushButton>
#include <QString>

namespace brindle {

template <class Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

template <class Control>
Control* named(Control* control, const char* name)
{
    return named(control, QString::fromLatin1(name));
}

inline QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QPushButton(caption, parent), name);
}

}  // namespace brindle
