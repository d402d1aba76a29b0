#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class DataSet;

// The newest point of a data set in large figures: every channel's value with
// its unit, and the time of the point. A real-time measurement shows it at the
// top of its window. It reads the set in place: a new point only asks for a
// repaint, which formats one value per channel.
class PresentValues : public QWidget {
    Q_OBJECT
  public:
    // One channel's figure, as drawn.
    struct Reading {
        QString name;
        QString value;
        QString unit;
        bool operator==(const Reading&) const = default;
    };

    explicit PresentValues(QWidget* parent = nullptr);
    ~PresentValues() override;

    // The set whose newest point is shown; its dataAdded repaints.
    void setData(std::shared_ptr<DataSet> data);
    // Live while the measurement runs; afterwards the figures stay, greyed
    // and captioned as the values at its end, so that the last reading can
    // still be read off.
    void setLive(bool live);
    bool isLive() const { return live_; }

    QString caption() const;
    // The time of the newest point; empty without points.
    QString timeText() const;
    // One per channel; values empty without points.
    QList<Reading> readings() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::shared_ptr<DataSet> data_;
    bool live_ = false;
};
