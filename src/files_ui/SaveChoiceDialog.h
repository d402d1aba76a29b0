#pragma once

#include <QDialog>

class QPushButton;

// Asks, when converted data is saved, whether the values before or after the
// conversion go into the file.
class SaveChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int CANCELLED = 0;
    static constexpr int BEFORE = 1;
    static constexpr int AFTER = 2;

    explicit SaveChoiceDialog(QWidget* parent = nullptr);

    // Shows the dialog modally: 1 the values before the conversion, 2 those
    // after it, 0 cancelled or closed.
    int scalingFileType();

    QPushButton* commandBefore;
    QPushButton* commandAfter;
    QPushButton* commandCancel;

  private:
    void choose(int choice);

    int choice_ = CANCELLED;
};
