#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The version window: product logo, maker and the application's name and version.
class VersionDialog : public QDialog {
    Q_OBJECT
  public:
    explicit VersionDialog(QWidget* parent = nullptr);

    QLabel* TarvikImage;
    QLabel* DovraImage;
    QLabel* CompanyNameLabel;
    QLabel* AppVerLabel;
    QPushButton* OK_Command;

  private:
    void Load();
};
