#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The version window: product logo, maker and the application's name and version.
class VersionDialog : public QDialog {
    Q_OBJECT
  public:
    explicit VersionDialog(QWidget* parent = nullptr);

    QLabel* tarvikImage;
    QLabel* dovraImage;
    QLabel* companyNameLabel;
    QLabel* licenceLabel = nullptr;
    QLabel* appVerLabel;
    QPushButton* okCommand;

  private:
    void load();
};
