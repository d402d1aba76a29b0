#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The printing dialog's progress bar: a drawing area whose scale runs from 0
// to 100 across and 0 to 1 down, filled from 0 to the percentage, with
// "印刷中  N%" centred on it.
class PrintProgressBox : public QWidget {
    Q_OBJECT
  public:
    explicit PrintProgressBox(QWidget* parent = nullptr);

    // Shows `percent` (kept within 0 … 100).
    void draw(int percent);
    int percent() const { return percent_; }
    // The text on the bar, e.g. "印刷中  37%".
    QString text() const;

    static QColor barColour() { return QColor(128, 128, 255); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int percent_ = 0;
};
