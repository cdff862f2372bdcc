#include "mainwindow/widgets/status_panes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "app/widgets/named_controls.h"
#include "app/widgets/window_config.h"

namespace brindle {

namespace {

const char* const kStretchedProperty = "paneStretched";

}  // namespace

StatusPanes::StatusPanes(QWidget* parent)
    : QWidget(parent),
      layout_(new QHBoxLayout(this)),
      statusText_(named(new QLabel(this), "statusText")),
      statusProgress_(named(new QProgressBar(this), "statusProgress")),
      fileCountLabel_(named(new QLabel(this), "fileCountLabel"))
{
    setObjectName(QStringLiteral("statusPanes"));
    layout_->setContentsMargins(0, 0, 0, 0);
    statusProgress_->setTextVisible(false);
    statusProgress_->setMaximumHeight(pixelsDown(240));
    layout_->addWidget(statusText_);
    layout_->addWidget(statusProgress_);
    layout_->addWidget(fileCountLabel_);
}

void StatusPanes::setStretched(QWidget* pane, bool stretched)
{
    pane->setProperty(kStretchedProperty, stretched);
    const int i = layout_->indexOf(pane);
    if (i >= 0)
        layout_->setStretch(i, stretched ? 1 : 0);
    if (auto* label = qobject_cast<QLabel*>(pane))
        label->setFrameShape(QFrame::NoFrame);
}

bool StatusPanes::isStretched(const QWidget* pane) const { return pane->property(kStretchedProperty).toBool(); }

void StatusPanes::apply(const StatusBarChange& change)
{
    if (change.resetProgressFirst && change.progressValue)
        statusProgress_->setValue(*change.progressValue);
    if (change.operationText)
        statusText_->setText(*change.operationText);
    if (change.progressVisible)
        statusProgress_->setVisible(*change.progressVisible);
    if (change.fileCountStretched)
        setStretched(fileCountLabel_, *change.fileCountStretched);
    if (!change.resetProgressFirst && change.progressValue)
        statusProgress_->setValue(*change.progressValue);
}

CommandProgress StatusPanes::commandProgress()
{
    CommandProgress p;
    p.start = [this](const QString& operation, int total) {
        statusText_->setText(operation);
        statusProgress_->setVisible(true);
        setStretched(fileCountLabel_, false);
        statusProgress_->setRange(0, total);
    };
    p.setValue = [this](int v) { statusProgress_->setValue(v); };
    p.value = [this] { return statusProgress_->value(); };
    p.setFileCount = [this](const QString& t) { fileCountLabel_->setText(t); };
    return p;
}

}  // namespace brindle
