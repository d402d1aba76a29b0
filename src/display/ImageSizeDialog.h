#pragma once

#include <QDialog>
#include <QSize>

class QSpinBox;

// Asks for the width and height in pixels of an exported image, starting
// from a proposed size.
class ImageSizeDialog : public QDialog {
    Q_OBJECT
  public:
    // Large enough for a poster, small enough to stay well within memory.
    static constexpr int MIN_SIDE = 16;
    static constexpr int MAX_SIDE = 8000;

    explicit ImageSizeDialog(QSize proposed, QWidget* parent = nullptr);

    QSize chosenSize() const;
    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }

  private:
    QSpinBox* width_;
    QSpinBox* height_;
};
