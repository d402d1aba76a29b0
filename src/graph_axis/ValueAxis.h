#pragma once

#include <QImage>
#include <memory>
#include <vector>

class Series;

// The value axis of one channel of a graph: the displayed value range, how it
// maps to the channel's picture, its grid step and the statistics of the
// displayed points. Nothing but the range operations keeps the range ordered
// or within the limits; the members can be set to anything.
class ValueAxis {
  public:
    // Value at the top and bottom edge of the plot area.
    double shownTop = 0;
    double shownBottom = 0;
    // Value at the top and bottom edge of the whole picture (plot area and
    // margins); set by moniValSet.
    double pictureTop = 0;
    double pictureBottom = 0;
    // Value units per pixel row.
    double valuePerPixel = 0;
    // Value grid step: 0.1, 1, 10, …; 0 until valLevelSet has chosen one.
    double gridStep = 0;
    // Points of the lowest and the highest value and the mean among the points
    // in the displayed time range; 0 when there is none. Written by the drawing.
    int lowestShownPoint = 0;
    int highestShownPoint = 0;
    double shownMean = 0;
    // The channel's last complete drawing; null while the channel is not shown.
    QImage channelImage;
    // The channel the axis belongs to.
    std::shared_ptr<Series> channel;

    // Keeps the channel and fits the range to it.
    void setData(std::shared_ptr<Series> series);
    // The channel's converted values with FIT_MARGIN above and below; a
    // channel without points, or without a finite value, fits to −2.5 … 2.5.
    void dispTopBottomJust();
    // The range from `min` to `max` with FIT_MARGIN above and below. A bound
    // that is no finite number is left out, and values near the ends of the
    // double's range are held where the picture can still be drawn.
    void setDispDataValAddBrank(double min, double max);

    // Zoom by one step about the centre. Zooming in stops at a span of 0.5;
    // zooming out at −100000 … 100000, keeping the span inside those limits.
    // Each range operation returns whether the range changed.
    bool dispValZoomIn();
    bool dispValZoomOut();
    // Shift by 5 % of the span, up to a top of 100000 or down to a bottom of
    // −100000, keeping the span.
    bool dispValUp();
    bool dispValDown();
    // Zooms by `factor` (above 1 in, below 1 out) about value `v`, which keeps
    // its place in the range. The zoom steps' limits hold: in stops at a span
    // of 0.5, out at −100000 … 100000; a range that would cross a limit is
    // moved back inside, keeping its span.
    bool zoomAbout(double v, double factor);

    // Picture geometry for a picture `pictureHeight` pixels high whose "A" is
    // `charHeight` pixels high: two text lines stay free above the plot area
    // and two and a half below it. Returns false and changes nothing when the picture has no
    // room for a plot area or the range is empty, reversed or not finite.
    bool moniValSet(double pictureHeight, double charHeight);
    // Grid step for the same picture, `labelHeight` being the height of the
    // value label digits: the smallest of 0.1, 1, 10, … that is greater than
    // the value span of 0.7 label heights. Returns false and changes nothing
    // when no step can be chosen.
    bool valLevelSet(double pictureHeight, double labelHeight);
    // The values of the horizontal grid lines from the bottom to the top of
    // the displayed range (both included), each rounded to one decimal.
    std::vector<double> valueGridLines() const;
    // A value rounded to one decimal, half up, as the grid lines are.
    static double roundGridValue(double value);

    // A value to its pixel row in a picture `pictureHeight` pixels high, and
    // back; naN while there is no picture geometry.
    double valueToRow(double value, double pictureHeight) const;
    double rowToValue(double row, double pictureHeight) const;
};
