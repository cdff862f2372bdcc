#include "app/widgets/error_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <memory>

#include "app/error_report.h"
#include "app/loaded_windows.h"
#include "app/messages.h"
#include "app/program_links.h"
#include "app/shell.h"
#include "app/widgets/design_sizes.h"
#include "app/widgets/dialog_placement.h"
#include "app/widgets/link_label.h"
#include "app/widgets/named_controls.h"
#include "app/widgets/window_config.h"

namespace brindle {

namespace {

int& openWindows()
{
    static int count = 0;
    return count;
}

// A block of directions: a framed box whose rows start 120 twips in; links
// stand a further 240 twips in.
struct DirectionsBlock {
    QFrame* frame;
    QVBoxLayout* rows;

    DirectionsBlock(QWidget* parent, const char* name)
        : frame(named(new QFrame(parent), name)), rows(new QVBoxLayout(frame))
    {
        frame->setFrameShape(QFrame::StyledPanel);
        rows->setContentsMargins(marginsFromTwips(120, 120, 120, 120));
        rows->setSpacing(pixelsDown(60));
    }
    QLabel* addText(const char* name, const QString& text)
    {
        auto* label = named(new QLabel(text, frame), name);
        label->setTextFormat(Qt::PlainText);
        rows->addWidget(label);
        return label;
    }
    LinkLabel* addLink(const char* name, const QString& text)
    {
        auto* link = named(new LinkLabel(text, frame), name);
        auto* row = new QHBoxLayout;
        row->addSpacing(pixelsAcross(240));
        row->addWidget(link, 1);
        rows->addLayout(row);
        return link;
    }
};

}  // namespace

ErrorWindow::ErrorWindow(QWidget* parent) : QDialog(parent)
{
    ++openWindows();
    setObjectName(QStringLiteral("ErrorWindow"));
    // The folder is worked out anew for every window. When it cannot be,
    // the window still shows its directions.
    try {
        const ErrorScope scope("Form11.Form_Load");
        reportFolder_ = errorReportFolder();
    } catch (...) {
        reportCaughtError();
    }
    try {
        const ErrorScope scope("Form11.Form_Load");
        buildControls();
    } catch (...) {
        reportCaughtError();
    }
}

ErrorWindow::~ErrorWindow() { --openWindows(); }

void ErrorWindow::buildControls()
{
    setWindowTitle(msgProgramError);
    DesignSizes sizes;

    auto* icon = named(new QLabel(this), "exclamationIcon");
    const int iconSide = pixelsAcross(495);
    icon->setFixedSize(iconSide, iconSide);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(std::min(iconSide, 32)));

    auto text = [&](const char* name, const QString& caption, int heightTwips, bool wrap = false) {
        auto* label = named(new QLabel(caption, this), name);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(wrap);
        sizes.push_back({label, QSize(6000, heightTwips)});
        return label;
    };
    QLabel* sorry = text("sorryLabel", msgErrorSorry, 300);
    QLabel* intro = text("introLabel", msgErrorIntro, 600, true);

    // Block A: send the file from its folder.
    DirectionsBlock sendFromFolder(this, "sendFromFolderBlock");
    sizes.push_back({sendFromFolder.addText("sendToStep1Label", msgSendToStep1), QSize(6000, 300)});
    LinkLabel* folderLinkA = sendFromFolder.addLink("sendFromFolderLink", reportFolder_);
    sizes.push_back({sendFromFolder.addText("sendToStep2Label", msgSendToStep2), QSize(6000, 300)});
    sizes.push_back({sendFromFolder.addText("sendToStep3Label", msgSendToStep3), QSize(6000, 300)});
    sizes.push_back({sendFromFolder.addText("sendToStep4Label", msgSendToStep4), QSize(6000, 300)});
    QLabel* firstOr = text("firstOrLabel", msgOr, 300);

    // Block B: a new mail through the desktop's mail program.
    DirectionsBlock mailLink(this, "mailLinkBlock");
    sizes.push_back({mailLink.addText("mailLinkStep1Label", msgMailLinkStep1), QSize(6000, 300)});
    LinkLabel* supportLink = mailLink.addLink("supportMailLink", supportMailAddress());
    sizes.push_back({mailLink.addText("mailLinkStep2Label", msgMailLinkStep2), QSize(6000, 300)});
    LinkLabel* folderLinkB = mailLink.addLink("mailLinkFolderLink", reportFolder_);
    sizes.push_back({mailLink.addText("mailLinkStep3Label", msgMailLinkStep3), QSize(6000, 300)});
    QLabel* secondOr = text("secondOrLabel", msgOr, 300);

    // Block C: a mail written by hand.
    DirectionsBlock mailClient(this, "mailClientBlock");
    sizes.push_back({mailClient.addText("mailClientStep1Label", msgMailClientStep1), QSize(6000, 300)});
    sizes.push_back({mailClient.addText("mailClientStep2Label", msgMailClientStep2), QSize(6000, 300)});
    sizes.push_back({mailClient.addText("mailClientStep3Label", msgMailClientStep3), QSize(6000, 300)});
    LinkLabel* folderLinkC = mailClient.addLink("mailClientFolderLink", reportFolder_);
    sizes.push_back({mailClient.addText("mailClientStep4Label", msgMailClientStep4), QSize(6000, 300)});

    for (LinkLabel* folderLink : {folderLinkA, folderLinkB, folderLinkC}) {
        folderLink->setWrapAnywhere(true);
        sizes.push_back({folderLink, QSize(5760, 500)});
    }
    sizes.push_back({supportLink, QSize(2535, 300)});

    QPushButton* ok = addOkButton(this, sizes);

    // The designed window: the icon in a column of its own, the texts and
    // blocks below each other, OK at the bottom right. The texts scroll when
    // the screen is too small for them; OK always shows.
    auto* content = new QVBoxLayout;
    content->setSpacing(pixelsDown(60));
    content->addWidget(sorry);
    content->addWidget(intro);
    content->addSpacing(pixelsDown(60));
    content->addWidget(sendFromFolder.frame);
    content->addWidget(firstOr);
    content->addWidget(mailLink.frame);
    content->addWidget(secondOr);
    content->addWidget(mailClient.frame);

    auto* iconColumn = new QVBoxLayout;
    iconColumn->addSpacing(pixelsDown(120));
    iconColumn->addWidget(icon);
    iconColumn->addStretch(1);

    auto* body = named(new QWidget, "directionsArea");
    auto* bodyRows = new QHBoxLayout(body);
    bodyRows->setContentsMargins(marginsFromTwips(240, 120, 225, 0));
    bodyRows->setSpacing(pixelsAcross(345));
    bodyRows->addLayout(iconColumn);
    bodyRows->addLayout(content, 1);
    scroller_ = named(new QScrollArea(this), "directionsScroller");
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(body);
    // The scroll area takes the window's colours, not a view's.
    scroller_->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, pixelsDown(195));
    window->setSpacing(pixelsDown(165));
    window->addWidget(scroller_, 1);
    auto* okRow = new QHBoxLayout;
    okRow->setContentsMargins(0, 0, pixelsAcross(225), 0);
    okRow->addStretch(1);
    okRow->addWidget(ok);
    window->addLayout(okRow);

    connect(ok, &QPushButton::clicked, this, [this] {
        try {
            const ErrorScope scope("Form11.bnOK_Click");
            accept();
        } catch (...) {
            reportCaughtError();
        }
    });
    connect(supportLink, &LinkLabel::clicked, this, &ErrorWindow::onMailLinkClicked);
    connect(folderLinkA, &LinkLabel::clicked, this, [this] { openReportFolder("Form11.Label58_Click"); });
    connect(folderLinkB, &LinkLabel::clicked, this, [this] { openReportFolder("Form11.Label56_Click"); });
    connect(folderLinkC, &LinkLabel::clicked, this, [this] { openReportFolder("Form11.Label57_Click"); });

    // The sizes once the common font is in place; the dialog keeps its place
    // and font from here on.
    keepPlacement(this, PlacementWindow::ErrorMessage, [this](const QMargins& frame) { fitToScreen(frame); });
    applyDesignSizes(sizes);
    fitToScreen(expectedFrameMargins(this));
}

void ErrorWindow::fitToScreen(const QMargins& frame)
{
    // As large as the texts need and no larger, within the screen's free
    // area less the window manager's frame, which is not known before the
    // window is shown: it is fitted to the frame it expects, and again once
    // its own frame is known. The style's touches to the controls come with
    // their polish, which would otherwise wait until the window is shown.
    if (fittedFrame_ == frame)
        return;
    fittedFrame_ = frame;
    ensurePolished();
    QWidget* body = scroller_->widget();
    body->layout()->activate();
    const int bodyWidth = body->sizeHint().width();
    // The controls' own minimum heights count as well as the wrapped texts'.
    int bodyHeight = std::max(body->sizeHint().height(), body->layout()->totalMinimumSize().height());
    if (body->hasHeightForWidth())
        bodyHeight = std::max(bodyHeight, body->heightForWidth(bodyWidth));
    // Shown, the window is on its own screen; before that it opens on its
    // parent's, or on the primary one.
    const QScreen* screen = isVisible()      ? this->screen()
                            : parentWidget() ? parentWidget()->screen()
                                             : QGuiApplication::primaryScreen();
    // The directions area is kept as large as shown, so the window's layout
    // (margins and the OK row) never takes room from it; on a screen too low
    // for it, it is as high as the screen leaves and scrolls.
    scroller_->setMinimumSize(bodyWidth, bodyHeight);
    layout()->activate();
    QSize want = layout()->totalMinimumSize();
    if (screen) {
        const QSize room = screen->availableGeometry().size() -
                           QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        if (want.height() > room.height()) {
            scroller_->setMinimumSize(bodyWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                                      std::max(0, bodyHeight - (want.height() - room.height())));
            layout()->activate();
            want = layout()->totalMinimumSize();
        }
        want = want.boundedTo(room);
    }
    setFixedSize(want);
}

void ErrorWindow::onMailLinkClicked()
try {
    // A mail link cannot carry the file on every desktop: the window's
    // directions name the folder to attach it from.
    const ErrorScope scope("Form11.Label5_Click");
    sendMail(supportMailAddress(), errorReportMailSubject());
} catch (...) {
    reportCaughtError();
}

void ErrorWindow::openReportFolder(const char* handlerSignature)
try {
    const ErrorScope scope(handlerSignature);
    revealInFileManager(reportFolder_ + QLatin1Char('/') + kErrorReportFileName);
} catch (...) {
    reportCaughtError();
}

int openErrorWindowCount() { return openWindows(); }

void showErrorWindow()
{
    static bool building = false;
    if (building)
        return;
    std::unique_ptr<ErrorWindow> window;
    building = true;
    try {
        window = std::make_unique<ErrorWindow>();
    } catch (...) {
        building = false;
        throw;
    }
    building = false;
    if (isWindowLoaded(kMainWindowName)) {
        // Holds the failed event; the program's other windows take no input.
        window->setWindowModality(Qt::ApplicationModal);
        window->exec();
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window.release()->show();
}

ErrorSink errorWindowSink()
{
    return [](const QString& text) {
        // Standard error first: whatever happens to the file or the window,
        // the text is out.
        writeToStandardError(text);
        writeErrorReport(text);
        showErrorWindow();
    };
}

}  // namespace brindle
