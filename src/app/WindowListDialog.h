#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QListWidget;
class QPushButton;

// Lets the user pick one of the main window's child windows by caption and
// brings it to the front.
class WindowListDialog : public QDialog {
    Q_OBJECT
  public:
    explicit WindowListDialog(QWidget* parent = nullptr);

    // Lists the windows' captions in the given order, selects the first and
    // shows the dialog modally.
    void WindowListUpdate(const QList<QWidget*>& windows);
    // The listing part of WindowListUpdate, without showing the dialog.
    void SetWindows(const QList<QWidget*>& windows);

    QListWidget* WindowList;
    QPushButton* OKCommand;
    QPushButton* CancelCommand;

  private:
    void OKCommand_Click();

    QList<QPointer<QWidget>> windows_;
};
