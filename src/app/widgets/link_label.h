#pragma once
// A text that acts as a link: drawn in the palette's link colour with the
// hand pointer, clicked with the mouse or, once it has the focus, with
// Return, Enter or Space. The text is shown as plain text, so a path or
// address never turns into markup.

#include <QLabel>

class QTextLayout;

namespace brindle {

class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // A path breaks onto more lines anywhere, not only at blanks, so that a
    // long folder name without one never widens its window beyond the screen.
    void setWrapAnywhere(bool on);
    bool wrapsAnywhere() const { return wrapAnywhere_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Lays the text out in lines of at most `width` pixels; returns the height.
    int layOut(QTextLayout& layout, int width) const;

    bool pressed_ = false;
    bool wrapAnywhere_ = false;
};

}  // namespace brindle
