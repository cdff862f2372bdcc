#pragma once
// The error window: the last step of every reported error. It apologises,
// shows the folder of the report file and offers three ways to send the file
// to support: from the folder, through a new mail to the support address, or
// by a mail written by hand. While the main window is loaded it is modal and
// holds the failed event until it is closed (OK, Escape or the close box);
// before or after that it is modeless and the program goes on. Every error
// gets a new window.

#include <QDialog>
#include <QMargins>

#include <optional>

#include "app/error.h"

class QScrollArea;

namespace brindle {

class ErrorWindow : public QDialog {
    Q_OBJECT

public:
    explicit ErrorWindow(QWidget* parent = nullptr);
    ~ErrorWindow() override;

    // The folder the three folder links show and open.
    QString reportFolder() const { return reportFolder_; }

private:
    void buildControls();
    void onMailLinkClicked();
    void openReportFolder(const char* handlerSignature);
    void fitToScreen(const QMargins& frame);

    QString reportFolder_;
    std::optional<QMargins> fittedFrame_;  // the frame the window was last fitted with
    QScrollArea* scroller_ = nullptr;
};

// Error windows open now (modeless ones stay until they are closed).
int openErrorWindowCount();

// Shows a new error window: modal while the main window is loaded, else
// modeless. An error while an error window is being built opens no further
// one (the report file and standard error have it).
void showErrorWindow();

// The running program's error sink: the text to standard error, then the
// report file, then the error window. A report that cannot be written never
// stops the window.
ErrorSink errorWindowSink();

}  // namespace brindle
