#include "app/widgets/about_box.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "app/error.h"
#include "app/messages.h"
#include "app/program_links.h"
#include "app/shell.h"
#include "app/widgets/design_sizes.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/link_label.h"
#include "app/widgets/named_controls.h"
#include "app/widgets/window_config.h"
#include "platform/desktop_services.h"

namespace brindle {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    try {
        const ErrorScope scope("Form10.Form_Load");
        buildControls();
    } catch (...) {
        reportCaughtError();
    }
}

void AboutBox::buildControls()
{
    setWindowTitle(msgProgramName);
    DesignSizes sizes;
    auto text = [&](const char* name, const QString& caption, QSize twips) {
        auto* label = named(new QLabel(caption, this), name);
        label->setTextFormat(Qt::PlainText);
        sizes.push_back({label, twips});
        return label;
    };

    // The banner with the logo, as wide as the window.
    auto* logo = named(new QLabel(this), "logoLabel");
    const int bannerHeight = pixelsDown(1215);
    logo->setFixedHeight(bannerHeight);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    logo->setContentsMargins(marginsFromTwips(240, 0, 0, 0));
    const QPixmap image(kLogoResource);
    const int side = bannerHeight - pixelsDown(240);
    logo->setPixmap(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    QLabel* version = text("versionLabel", msgVersion + majorMinorVersion(), QSize(1095, 255));
    QLabel* notice = text("rightsNoticeLabel", kRightsNotice, QSize(4575, 255));
    QLabel* rights = text("rightsReservedLabel", msgRightsReserved, QSize(4575, 255));
    QLabel* website = text("websiteLabel", msgWebsite, QSize(1215, 255));
    QLabel* support = text("technicalSupportLabel", msgTechSupport, QSize(1455, 255));
    auto* webPageLink = named(new LinkLabel(webPageAddress(), this), "webPageLink");
    auto* supportLink = named(new LinkLabel(supportMailAddress(), this), "supportMailLink");
    sizes.push_back({webPageLink, QSize(3255, 255)});
    sizes.push_back({supportLink, QSize(3255, 255)});
    QPushButton* ok = addOkButton(this, sizes);

    // Below the banner: three lines of text, the two links with their labels
    // (the links in a column of their own from 1800 twips), OK at the bottom right.
    auto* lines = new QGridLayout;
    lines->setContentsMargins(marginsFromTwips(240, 105, 270, 120));
    lines->setHorizontalSpacing(pixelsAcross(105));
    lines->setVerticalSpacing(pixelsDown(105));
    lines->setColumnMinimumWidth(0, pixelsAcross(1455));
    lines->addWidget(version, 0, 0, 1, 2);
    lines->addWidget(notice, 1, 0, 1, 2);
    lines->addWidget(rights, 2, 0, 1, 2);
    lines->setRowMinimumHeight(3, pixelsDown(360));
    lines->addWidget(website, 4, 0);
    lines->addWidget(webPageLink, 4, 1);
    lines->addWidget(support, 5, 0);
    lines->addWidget(supportLink, 5, 1);
    lines->setRowMinimumHeight(6, pixelsDown(1680));
    lines->setRowStretch(6, 1);
    lines->addWidget(ok, 7, 0, 1, 2, Qt::AlignRight);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(logo);
    window->addLayout(lines);
    // The box is as large as its texts need and no larger.
    window->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, [this] {
        try {
            const ErrorScope scope("Form10.bnOK_Click");
            accept();
        } catch (...) {
            reportCaughtError();
        }
    });
    connect(webPageLink, &LinkLabel::clicked, this, &AboutBox::onWebPageClicked);
    connect(supportLink, &LinkLabel::clicked, this, &AboutBox::onSupportMailClicked);

    // The sizes once the common font is in place; the dialog keeps its place
    // and font from here on.
    keepPlacement(this, PlacementWindow::About);
    applyDesignSizes(sizes);
}

void AboutBox::onWebPageClicked()
try {
    const ErrorScope scope("Form10.Label4_Click");
    // Whether the desktop opened it is not examined: there is nothing
    // the box could do about it.
    platform::desktopServices().openLink(QUrl(webPageAddress(), QUrl::StrictMode));
} catch (...) {
    reportCaughtError();
}

void AboutBox::onSupportMailClicked()
try {
    const ErrorScope scope("Form10.Label5_Click");
    sendMail(supportMailAddress(), aboutMailSubject());
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle
