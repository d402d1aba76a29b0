#pragma once

#include <QString>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

#include "graph_axis/GraphMarkers.h"

// The table under a graph's pictures that reads every channel at the two
// markers: the values at A and at B, their difference, and the lowest,
// highest and mean value of the points between them, each in the channel's
// unit and number format. The marker columns' headings give the markers'
// times, the difference's heading the time between them.
class GraphMarkerPanel : public QTableWidget {
    Q_OBJECT
  public:
    enum Column { Channel, ValueA, ValueB, Delta, Min, Max, Mean, COLUMN_COUNT };

    struct ChannelRow {
        QString title;
        QString digitFormat;
        GraphMarkers::ChannelReading reading;
    };

    explicit GraphMarkerPanel(QWidget* parent = nullptr);

    void setReadings(std::optional<double> a, std::optional<double> b,
                     const std::vector<ChannelRow>& rows);
    // How the marker columns' headings give a marker's time; the date and
    // time of day until set (a graph of elapsed time gives that instead).
    void setTimeText(std::function<QString(double)> text);
    // The height that shows the headings and every row, in pixels.
    int fittingHeight() const;
    // A cell's text (row and column from 0), for whoever reads the panel.
    QString text(int row, int column) const;

  private:
    std::function<QString(double)> timeText_;
};
