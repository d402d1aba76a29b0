#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "graph_axis/GraphMarkers.h"
#include "graph_axis/GraphSeriesCopies.h"

class DataSet;
class TimeAxis;
class ValueAxis;

// How the data sets of an overlay share the time axis: each at its own
// times, or each from its own first point, the axis then counting time
// elapsed since the start.
enum class OverlayAlignment { Clock, Start };

// One data set laid over others: the set and the copies the overlay draws
// from, kept up to date as a real-time set grows.
class OverlaySet {
  public:
    explicit OverlaySet(std::shared_ptr<DataSet> data);
    const std::shared_ptr<DataSet>& data() const { return data_; }
    const GraphSeriesCopies& copies() const { return copies_; }
    // Copies only what the set gained since the last call.
    void extractAdded();
    // The time of the first point; nothing while the set holds none.
    std::optional<double> firstTime() const;
    // The earliest and the latest time of its points, in its own times;
    // nothing while it holds none.
    std::optional<std::pair<double, double>> timeRange() const;
    // The recorded interval in days; 0 while it is not known.
    double intervalDays() const { return intervalDays_; }
    // What the legend says of the set: where it came from (the data file's
    // name, or the logger's) and when its first point was taken.
    QString source() const;
    QString startText() const;

  private:
    std::shared_ptr<DataSet> data_;
    GraphSeriesCopies copies_;
    double intervalDays_ = 0;
};

// A channel offered for the overlay's graph.
struct OverlayLine {
    // The set (index into the overlay's sets) and its channel, from 1.
    int set = 0;
    int channel = 0;
    bool ticked = true;
    // The line's style in the overlay's palette (a hue, then a dash
    // pattern): apart from every other ticked line's, kept while the line
    // stays ticked; −1 while it is not.
    int colour = -1;
};

// What a line reads at one time of the axis: its nearest point (0 for none)
// and that point's value and time on the axis.
struct OverlayReading {
    int point = 0;
    double value = 0;
    double axisTime = 0;
};

// The overlay's model without widgets: the sets, the quantity drawn (a unit:
// only channels of that unit are offered, so that every line shares one value
// axis), which of their channels are ticked, and where each set lies on the
// shared time axis. Axis time = the set's time + offset(set).
class OverlayLayout {
  public:
    // Where the axis starts counting elapsed time while aligned by start: a
    // midnight well inside the axis' limits, so that the day and hour grid
    // lines fall on whole elapsed days and hours (2000-01-01 00:00).
    static constexpr double ELAPSED_BASE = 36526;

    // Sets are kept in the order they came; adding a set twice does nothing.
    // Returns whether the lines offered changed.
    bool addSet(std::shared_ptr<DataSet> data);
    bool removeSet(const DataSet* data);
    int setCount() const { return static_cast<int>(sets_.size()); }
    OverlaySet& set(int index) { return *sets_[static_cast<std::size_t>(index)]; }
    const OverlaySet& set(int index) const { return *sets_[static_cast<std::size_t>(index)]; }
    // The index of a set; −1 when it is not in the overlay.
    int indexOf(const DataSet* data) const;

    // The units of every set's channels, in the order first met; channels
    // without a unit are left out (nothing to compare them with).
    QStringList quantities() const;
    // "name/name [unit]" for a unit: the names of the channels of that unit.
    QString quantityTitle(const QString& unit) const;
    const QString& unit() const { return unit_; }
    // Offers the channels of `unit`, every one ticked, styles in turn.
    void setUnit(const QString& unit);

    OverlayAlignment alignment() const { return alignment_; }
    void setAlignment(OverlayAlignment alignment) { alignment_ = alignment; }
    // Axis time − the set's own time.
    double offset(int set) const;

    const std::vector<OverlayLine>& lines() const { return lines_; }
    void setTicked(int line, bool ticked);
    // The ticked lines whose set holds points.
    std::vector<int> drawnLines() const;
    // The channel's title, as the legend names a line.
    QString lineTitle(int line) const;
    QString lineDigitFormat(int line) const;

    // The time range from the earliest to the latest point drawn, on the
    // axis; nothing with no point drawn.
    std::optional<std::pair<double, double>> timeExtent() const;
    // The lowest and highest value drawn, in the whole of each set.
    std::optional<std::pair<double, double>> valueExtent() const;
    // Fits the axes to what is drawn: the whole time extent (a single
    // instant gets a minute either side) and every value with the margin of
    // a channel's fit.
    void fit(TimeAxis& date, ValueAxis& value) const;

    // Line `line` at axis time `t`: its point nearest to it, whatever the
    // axis shows; none outside the set's own time range or farther from `t`
    // than one recorded interval (a gap in the recording).
    OverlayReading readAt(int line, double t) const;
    // Line `line` at the two markers (axis times); a marker reads a point by
    // the same rule as readAt.
    GraphMarkers::ChannelReading readMarkers(int line, std::optional<double> a,
                                             std::optional<double> b) const;

    // A time of the axis as the labels give it: the date and the time of
    // day, or by start the elapsed time and nothing.
    std::pair<QString, QString> timeLabels(double t) const;

  private:
    void offerLines();
    // Gives every ticked line without a style of its own the lowest style no
    // other ticked line has, and takes it from unticked lines.
    void assignColours();
    // The point of line `line` that reads at axis time `t`, by readAt's rule;
    // 0 for none.
    int pointAt(const OverlayLine& line, double t) const;

    std::vector<std::unique_ptr<OverlaySet>> sets_;
    std::vector<OverlayLine> lines_;
    QString unit_;
    OverlayAlignment alignment_ = OverlayAlignment::Clock;
};
