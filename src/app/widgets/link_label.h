#pragma once
// A text that acts as a link: drawn in blue with the hand pointer, clicked
// with the mouse or, once it has the focus, with Return, Enter or Space. The
// text is shown as plain text, so a path or address never turns into markup.

#include <QLabel>

namespace brindle {

class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text = QString(), QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool pressed_ = false;
};

}  // namespace brindle
