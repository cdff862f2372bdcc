#include "app/widgets/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>

#include <cmath>

namespace brindle {

namespace {

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The link colour as given, or, where it would not read on the background
// (a desktop theme that keeps its light-desktop link colour on dark
// windows), the same hue made lighter or darker until text in it reads
// (a contrast ratio of 4.5).
QColor readableOn(QColor link, const QColor& background)
{
    constexpr double kReadable = 4.5;
    const bool darkBackground = luminance(background) < 0.18;
    for (int step = 0; step < 20 && contrast(link, background) < kReadable; ++step)
        link = darkBackground ? link.lighter(115) : link.darker(115);
    if (contrast(link, background) < kReadable)
        link = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
    return link;
}

}  // namespace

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

void LinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ink = readableOn(palette().color(foregroundRole()), palette().color(backgroundRole()));
    if (wrapAnywhere_) {
        QTextLayout layout;
        layOut(layout, contentsRect().width());
        painter.setPen(ink);
        layout.draw(&painter, contentsRect().topLeft());
    } else {
        QPalette inked = palette();
        inked.setColor(foregroundRole(), ink);
        const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) |
                          (wordWrap() ? int(Qt::TextWordWrap) : 0);
        style()->drawItemText(&painter, contentsRect(), flags, inked, isEnabled(), text(), foregroundRole());
    }
    // A label draws no focus frame of its own; a link that takes the
    // keyboard shows where it is.
    if (hasFocus()) {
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
