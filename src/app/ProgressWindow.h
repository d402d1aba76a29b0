#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class RatePictureBox;

// The progress window shown while logger memory is downloaded or a data file
// is read. It stays above its owner (the main window), refuses to be closed
// by the user and is taken down with unload().
class ProgressWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* owner = nullptr);

    void dispProgressRatio(double rate, const QString& message, const QString& title);
    void dispProgressRatioFirstTime();
    // Hides the window; the next display sets its layout up again.
    void unload();
    // Whether the next display offers the Cancel button, below the bar.
    void setCancellable(bool cancellable);
    // The Cancel button reacts, or no longer (the work can no longer stop).
    void setCancelEnabled(bool enabled);

    bool firstDisplayDone() const { return firstDisplayDone_; }

    QLabel* messageLabel;
    RatePictureBox* ratePicture;
    QPushButton* cancelButton;

  signals:
    // The user pressed Cancel; the button no longer reacts afterwards.
    void cancelRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QPointer<QWidget> owner_;
    bool firstDisplayDone_ = false;
    bool unloading_ = false;
    bool cancellable_ = false;
};
