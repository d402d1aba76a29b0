/*
 * Shows a top-level tool window with a message, a progress bar and an optional Cancel button. The
 * first dispProgressRatio call sizes and places everything from the twip constants, centres the
 * window on its owner and shows it; later calls only update the title, the text and the bar.
 * setCancellable must come before that first display, because the layout reads cancellable_ only
 * there. User attempts to close the window are ignored; unload() closes it and makes the next
 * display lay it out again.
 */
#include "app/ProgressWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "app/RatePictureBox.h"
#include "catalogue/Catalogue.h"
#include "screen/Twips.h"

namespace {
// Sizes in twips, turned into pixels with the screen's DPI at the first display; the form is 1400
// twips high, or 1900 with the button row.
constexpr double FORM_WIDTH = 6500;
constexpr double FORM_HEIGHT = 1400;
constexpr double BAR_HEIGHT = 300;
constexpr double BAR_TOP = 600;
constexpr double LABEL_TOP = 100;
// The Cancel button's row, added below the bar when the work can be stopped.
constexpr double BUTTON_ROW = 500;
constexpr double BUTTON_TOP = 1100;
constexpr double BUTTON_WIDTH = 1200;
constexpr double BUTTON_HEIGHT = 350;
}  // namespace

// CustomizeWindowHint limits the title bar to the hints listed here: a title and a close button,
// which closeEvent then refuses.
ProgressWindow::ProgressWindow(QWidget* owner)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messageLabel(new QLabel(this)),
      ratePicture(new RatePictureBox(this)),
      cancelButton(new QPushButton(this)),
      owner_(owner) {
    // No parent widget: a child of the main window would be disabled with it
    // while the application is busy.
    setObjectName(QStringLiteral("MessageForm"));
    messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    messageLabel->setFrameShape(QFrame::NoFrame);
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setText(catalogue().LANG_Cancel());
    cancelButton->hide();
    // The button is disabled before the signal goes out, so a second press in the same display
    // cannot emit again; only setCancelEnabled or the next first display turns it back on.
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        cancelButton->setEnabled(false);
        emit cancelRequested();
    });
}

// Turning the option on takes effect only at the next first display, where the button is placed
// and shown; turning it off hides the button at once.
void ProgressWindow::setCancellable(bool cancellable) {
    cancellable_ = cancellable;
    if (!cancellable) cancelButton->hide();
}

void ProgressWindow::setCancelEnabled(bool enabled) {
    cancelButton->setEnabled(enabled);
}

void ProgressWindow::dispProgressRatio(double rate, const QString& message, const QString& title) {
    if (!firstDisplayDone_) dispProgressRatioFirstTime();
    setWindowTitle(title);
    QString shown = message;
    // Each CRLF becomes a single newline, so the plain-text label breaks lines once.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    messageLabel->setText(shown);
    // As wide as the bar, as high as its lines.
    messageLabel->resize(ratePicture->width(), messageLabel->sizeHint().height());
    ratePicture->draw(rate);
    // Raised on every update so the window comes back in front of other windows.
    raise();
}

void ProgressWindow::dispProgressRatioFirstTime() {
    firstDisplayDone_ = true;
    setFixedSize(Twips::toPixelsX(FORM_WIDTH),
                 Twips::toPixelsY(FORM_HEIGHT + (cancellable_ ? BUTTON_ROW : 0)));
    // The bar takes 95 % of the form's width and is centred; a 433 px form gives a 411 px bar
    // starting at x 11.
    const int barWidth = static_cast<int>(width() * 0.95);
    ratePicture->setGeometry((width() - barWidth) / 2, Twips::toPixelsY(BAR_TOP), barWidth,
                             Twips::toPixelsY(BAR_HEIGHT));
    messageLabel->move(ratePicture->x(), Twips::toPixelsY(LABEL_TOP));
    messageLabel->resize(barWidth, messageLabel->sizeHint().height());
    cancelButton->setVisible(cancellable_);
    if (cancellable_) {
        const int buttonWidth = Twips::toPixelsX(BUTTON_WIDTH);
        // Right-aligned with the bar's right edge, in the extra row below it.
        cancelButton->setGeometry(ratePicture->x() + barWidth - buttonWidth,
                                  Twips::toPixelsY(BUTTON_TOP), buttonWidth,
                                  Twips::toPixelsY(BUTTON_HEIGHT));
        cancelButton->setEnabled(true);
    }
    if (owner_) {
        setWindowIcon(owner_->windowIcon());
        const QRect o = owner_->frameGeometry();
        move(o.x() + (o.width() - width()) / 2, o.y() + (o.height() - height()) / 2);
        // Keeps the window above the main window without being its child.
        if (owner_->windowHandle()) {
            // Creates the native window, so that windowHandle() is non-null and can take the
            // owner's handle as its transient parent.
            winId();
            if (windowHandle()) windowHandle()->setTransientParent(owner_->windowHandle());
        }
    }
    setWindowModality(Qt::NonModal);
    show();
}

// unloading_ is set only around close(), so closeEvent accepts this close alone; clearing
// firstDisplayDone_ makes the next display redo the layout, for instance with a changed
// cancellable setting.
void ProgressWindow::unload() {
    unloading_ = true;
    close();
    unloading_ = false;
    firstDisplayDone_ = false;
}

// A close from the title bar arrives with unloading_ false and is ignored.
void ProgressWindow::closeEvent(QCloseEvent* event) {
    if (unloading_)
        event->accept();
    else
        event->ignore();
}
