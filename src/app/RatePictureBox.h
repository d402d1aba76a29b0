#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// The progress window's bar: a drawing area whose coordinates run from 0 to
// 100 across and 0 to 1 down. The bar covers 0 ... rate and the percentage
// text stands centred over it.
class RatePictureBox : public QWidget {
    Q_OBJECT
  public:
    explicit RatePictureBox(QWidget* parent = nullptr);

    // Clears the area and draws the bar and text for `rate`.
    void draw(double rate);
    double rate() const { return rate_; }

    // The bar in pixels; empty below 1 %, where no bar is drawn.
    QRect barRect() const;
    // The percentage text, e.g. "37%".
    QString rateText() const;

    static QColor barColour() { return QColor(128, 128, 255); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double rate_ = 0;
};
