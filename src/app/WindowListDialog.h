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
    void windowListUpdate(const QList<QWidget*>& windows);
    // The listing part of windowListUpdate, without showing the dialog.
    void setWindows(const QList<QWidget*>& windows);

    QListWidget* windowList;
    QPushButton* okCommand;
    QPushButton* cancelCommand;

  private:
    void onOKCommandClicked();

    QList<QPointer<QWidget>> windows_;
};
