#pragma once

#include <QWidget>

class QLineEdit;
class QScrollBar;

// A small numeric input field: a text box with a spin button beside it, holding
// one number between −10000 and 10000 that is shown with two decimals. The
// number itself keeps every digit typed; only its text is rounded. Disabling
// the control disables the text box and the spin button together.
class NumberField : public QWidget {
    Q_OBJECT
  public:
    static constexpr double VALUE_MIN = -10000;
    static constexpr double VALUE_MAX = 10000;
    // One press of a spin arrow.
    static constexpr double STEP = 0.01;

    explicit NumberField(QWidget* parent = nullptr);

    // Sets the value from the program: no changeValue.
    void setNumber(double v);
    // Takes over the text as when the field loses the focus (which may raise
    // changeValue), then returns the value.
    double number();

    QLineEdit* text1() const { return text1_; }
    QScrollBar* vScroll1() const { return vScroll1_; }

  signals:
    // The user changed the value.
    void changeValue(double newValue);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setValue(double v);
    void takeText();
    void onVScroll1Changed(int position);
    void showValue();

    QLineEdit* text1_;
    QScrollBar* vScroll1_;
    double value_ = 0;
    bool setting_ = false;
};
