#include "app/widgets/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>

#include <cmath>

namespace brindle {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The palette's own link colour, so that a link reads on a dark desktop
    // as on a light one and follows the skin when it is switched.
    setForegroundRole(QPalette::Link);
}

void LinkLabel::setWrapAnywhere(bool on)
{
    wrapAnywhere_ = on;
    setWordWrap(on);
    updateGeometry();
    update();
}

int LinkLabel::layOut(QTextLayout& layout, int width) const
{
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    layout.setText(text());
    const qreal leading = fontMetrics().leading();
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height() + leading;
    }
    layout.endLayout();
    return std::max(int(std::ceil(y)), fontMetrics().height());
}

QSize LinkLabel::sizeHint() const
{
    if (!wrapAnywhere_)
        return QLabel::sizeHint();
    // As wide as the text on one line, up to what a line of a dialog holds.
    const QMargins m = contentsMargins();
    const int one = fontMetrics().horizontalAdvance(text()) + 1;
    const int width = std::min(one, fontMetrics().averageCharWidth() * 60);
    QTextLayout layout;
    return QSize(width + m.left() + m.right(), layOut(layout, width) + m.top() + m.bottom());
}

QSize LinkLabel::minimumSizeHint() const
{
    if (!wrapAnywhere_)
        return QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    return QSize(fontMetrics().averageCharWidth() * 8 + m.left() + m.right(),
                 fontMetrics().height() + m.top() + m.bottom());
}

bool LinkLabel::hasHeightForWidth() const { return wrapAnywhere_ || QLabel::hasHeightForWidth(); }

int LinkLabel::heightForWidth(int width) const
{
    if (!wrapAnywhere_)
        return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    QTextLayout layout;
    return layOut(layout, width - m.left() - m.right()) + m.top() + m.bottom();
}

void LinkLabel::paintEvent(QPaintEvent* e)
{
    if (wrapAnywhere_) {
        QPainter painter(this);
        QTextLayout layout;
        layOut(layout, contentsRect().width());
        painter.setPen(palette().color(foregroundRole()));
        layout.draw(&painter, contentsRect().topLeft());
    } else {
        QLabel::paintEvent(e);
    }
    // A label draws no focus frame of its own; a link that takes the
    // keyboard shows where it is.
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void LinkLabel::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // A press that is dragged off the link and released elsewhere is no click.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(e);
    }
}

}  // namespace brindle
