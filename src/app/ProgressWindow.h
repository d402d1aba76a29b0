#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class RatePictureBox;

// The progress window shown while logger memory is downloaded or a data file
// is read. It stays above its owner (the main window), refuses to be closed
// by the user and is taken down with Unload().
class ProgressWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* owner = nullptr);

    void Disp_ProgressRatio(double rate, const QString& message, const QString& msg_title);
    void Disp_ProgressRatio_FirstTime();
    // Hides the window; the next display sets its layout up again.
    void Unload();
    // Whether the next display offers the Cancel button, below the bar.
    void SetCancellable(bool cancellable);
    // The Cancel button reacts, or no longer (the work can no longer stop).
    void SetCancelEnabled(bool enabled);

    bool FirstDisplayDone() const { return firstDisplayDone_; }

    QLabel* MessageLabel;
    RatePictureBox* RatePicture;
    QPushButton* CancelButton;

  signals:
    // The user pressed Cancel; the button no longer reacts afterwards.
    void CancelRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QPointer<QWidget> owner_;
    bool firstDisplayDone_ = false;
    bool unloading_ = false;
    bool cancellable_ = false;
};
