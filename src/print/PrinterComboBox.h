#pragma once

#include <QComboBox>

// A drop-down list that says when it is about to drop down, so that its
// entries can be refreshed first.
class PrinterComboBox : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;

    void showPopup() override {
        emit dropDown();
        QComboBox::showPopup();
    }

  signals:
    void dropDown();
};
