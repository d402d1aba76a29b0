#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

// A drawing surface that keeps what was printed on it and draws it again
// whenever it is painted. Coordinates are twips from the top left corner of
// the inner area; a text is placed by the top left of its line.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    struct PrintedText {
        QString text;
        double x = 0;  // twips
        double y = 0;  // twips
        QColor color;
        double pointSize = 0;
    };

    explicit PictureBox(QWidget* parent = nullptr);

    // Forgets everything printed.
    void cls();
    void print(double x, double y, const QString& text, const QColor& color);

    void setFontSize(double points);
    double fontSize() const { return font_.pointSizeF(); }
    // Size of `text` in the current font, in twips.
    double textWidth(const QString& text) const;
    double textHeight() const;

    // Inner size in twips.
    double scaleWidth() const;
    double scaleHeight() const;

    const QList<PrintedText>& printed() const { return printed_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont font_;
    QList<PrintedText> printed_;
};
