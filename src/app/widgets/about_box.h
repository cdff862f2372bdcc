#pragma once
// The About box: the program's logo, name, version and rights lines, a link
// to the web page and one that starts a mail to support, and OK. The main
// window's About button opens it modally; OK, Escape or the close box close
// it. It keeps its position between showings and runs.

#include <QDialog>

namespace brindle {

// The rights notice under the version line: the years and the maker.
inline const QString kRightsNotice = QStringLiteral("Copyright \u00A9 2026 the makers of Brindle");
// The logo, built into the program.
inline const QString kLogoResource = QStringLiteral(":/brindle.svg");

class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

private:
    void buildControls();
    void onWebPageClicked();
    void onSupportMailClicked();
};

}  // namespace brindle
