#include "app/ProgressWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "app/RatePictureBox.h"
#include "catalogue/Catalogue.h"
#include "core/Twips.h"

namespace {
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

ProgressWindow::ProgressWindow(QWidget* owner)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      MessageLabel(new QLabel(this)),
      RatePicture(new RatePictureBox(this)),
      CancelButton(new QPushButton(this)),
      owner_(owner) {
    // No parent widget: a child of the main window would be disabled with it
    // while the application is busy.
    setObjectName(QStringLiteral("MessageForm"));
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setFrameShape(QFrame::NoFrame);
    MessageLabel->setTextFormat(Qt::PlainText);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setText(Langage().LANG_Cancel());
    CancelButton->hide();
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        CancelButton->setEnabled(false);
        emit CancelRequested();
    });
}

void ProgressWindow::SetCancellable(bool cancellable) {
    cancellable_ = cancellable;
    if (!cancellable) CancelButton->hide();
}

void ProgressWindow::SetCancelEnabled(bool enabled) {
    CancelButton->setEnabled(enabled);
}

void ProgressWindow::Disp_ProgressRatio(double rate, const QString& message,
                                        const QString& msg_title) {
    if (!firstDisplayDone_) Disp_ProgressRatio_FirstTime();
    setWindowTitle(msg_title);
    QString shown = message;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MessageLabel->setText(shown);
    // As wide as the bar, as high as its lines.
    MessageLabel->resize(RatePicture->width(), MessageLabel->sizeHint().height());
    RatePicture->Draw(rate);
    raise();
}

void ProgressWindow::Disp_ProgressRatio_FirstTime() {
    firstDisplayDone_ = true;
    setFixedSize(Twips::ToPixelsX(FORM_WIDTH),
                 Twips::ToPixelsY(FORM_HEIGHT + (cancellable_ ? BUTTON_ROW : 0)));
    const int barWidth = static_cast<int>(width() * 0.95);
    RatePicture->setGeometry((width() - barWidth) / 2, Twips::ToPixelsY(BAR_TOP), barWidth,
                             Twips::ToPixelsY(BAR_HEIGHT));
    MessageLabel->move(RatePicture->x(), Twips::ToPixelsY(LABEL_TOP));
    MessageLabel->resize(barWidth, MessageLabel->sizeHint().height());
    CancelButton->setVisible(cancellable_);
    if (cancellable_) {
        const int buttonWidth = Twips::ToPixelsX(BUTTON_WIDTH);
        CancelButton->setGeometry(RatePicture->x() + barWidth - buttonWidth,
                                  Twips::ToPixelsY(BUTTON_TOP), buttonWidth,
                                  Twips::ToPixelsY(BUTTON_HEIGHT));
        CancelButton->setEnabled(true);
    }
    if (owner_) {
        setWindowIcon(owner_->windowIcon());
        const QRect o = owner_->frameGeometry();
        move(o.x() + (o.width() - width()) / 2, o.y() + (o.height() - height()) / 2);
        // Keeps the window above the main window without being its child.
        if (owner_->windowHandle()) {
            winId();
            if (windowHandle()) windowHandle()->setTransientParent(owner_->windowHandle());
        }
    }
    setWindowModality(Qt::NonModal);
    show();
}

void ProgressWindow::Unload() {
    unloading_ = true;
    close();
    unloading_ = false;
    firstDisplayDone_ = false;
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    if (unloading_)
        event->accept();
    else
        event->ignore();
}
