/*
 * Lays out the status bar's three panes in one row and throttles progress updates to the bar.
 * Modes reach the panes through apply, long commands through the CommandProgress callbacks from
 * commandProgress. A command's setValue only stores the value as pending; showPendingProgress
 * writes it to the bar and restarts the timer, and apply and a command's start flush a held value
 * first so it is not lost. Stretching is kept both as a layout stretch and as a dynamic property,
 * which isStretched reads back.
 */
#include "mainwindow/widgets/status_panes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "app/widgets/named_controls.h"
#include "app/widgets/window_config.h"

namespace brindle {

namespace {

// A pane never passed to setStretched has no such property, and the empty QVariant reads as false.
const char* const kStretchedProperty = "paneStretched";

}  // namespace

StatusPanes::StatusPanes(QWidget* parent)
    : QWidget(parent),
      layout_(new QHBoxLayout(this)),
      operationLabel_(named(new QLabel(this), "operationLabel")),
      progressBar_(named(new QProgressBar(this), "progressBar")),
      fileCountLabel_(named(new QLabel(this), "fileCountLabel"))
{
    setObjectName(QStringLiteral("statusPanes"));
    layout_->setContentsMargins(0, 0, 0, 0);
    progressBar_->setTextVisible(false);
    progressBar_->setMaximumHeight(pixelsDown(240));
    layout_->addWidget(operationLabel_);
    layout_->addWidget(progressBar_);
    layout_->addWidget(fileCountLabel_);
}

void StatusPanes::setStretched(QWidget* pane, bool stretched)
{
    pane->setProperty(kStretchedProperty, stretched);
    // indexOf gives -1 for a widget not in this layout; the property and frame still change, only
    // the stretch is skipped.
    const int i = layout_->indexOf(pane);
    if (i >= 0)
        layout_->setStretch(i, stretched ? 1 : 0);
    // Any label pane loses its frame, whether it is being stretched or not.
    if (auto* label = qobject_cast<QLabel*>(pane))
        label->setFrameShape(QFrame::NoFrame);
}

bool StatusPanes::isStretched(const QWidget* pane) const { return pane->property(kStretchedProperty).toBool(); }

void StatusPanes::showPendingProgress()
{
    // With nothing pending the timer is not restarted, so the throttle keeps counting from the
    // last value actually shown.
    if (!pendingProgress_)
        return;
    progressBar_->setValue(*pendingProgress_);
    pendingProgress_.reset();
    progressShownAt_.start();
}

void StatusPanes::apply(const StatusBarChange& change)
{
    // The held-back value goes to the bar before the mode's own steps, so a progressValue of the
    // change, set below, still has the last word.
    showPendingProgress();
    if (change.resetProgressFirst && change.progressValue)
        progressBar_->setValue(*change.progressValue);
    if (change.operationText)
        operationLabel_->setText(*change.operationText);
    if (change.progressVisible)
        progressBar_->setVisible(*change.progressVisible);
    if (change.fileCountStretched)
        setStretched(fileCountLabel_, *change.fileCountStretched);
    if (!change.resetProgressFirst && change.progressValue)
        progressBar_->setValue(*change.progressValue);
}

CommandProgress StatusPanes::commandProgress()
{
    CommandProgress p;
    p.start = [this](const QString& operation, int total) {
        operationLabel_->setText(operation);
        progressBar_->setVisible(true);
        setStretched(fileCountLabel_, false);
        showPendingProgress();
        progressBar_->setRange(0, total);
    };
    p.setValue = [this](int v) {
        pendingProgress_ = v;
        // Example: values at 0, 5 and 20 ms: the first is shown (timer not yet started), the one
        // at 5 ms is held (5 < 15), the one at 20 ms is shown and restarts the timer.
        if (!progressShownAt_.isValid() || progressShownAt_.elapsed() >= kRepaintInterval)
            showPendingProgress();
    };
    // Callers see the latest value given, even while the bar still shows an older one.
    p.value = [this] { return pendingProgress_.value_or(progressBar_->value()); };
    p.setFileCount = [this](const QString& t) { fileCountLabel_->setText(t); };
    return p;
}

}  // namespace brindle
