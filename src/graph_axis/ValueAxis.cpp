#include "graph_axis/ValueAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Series.h"
#include "graph_axis/GraphAxis.h"

using namespace GraphAxis;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The farthest from zero a fitted range reaches: beyond any value a logger
// measures, and near enough to zero that a range from −FIT_LIMIT to
// FIT_LIMIT, the picture's margins round it and the grid step worked out
// from them (a span times a label's height in pixels) stay finite.
constexpr double FIT_LIMIT = 1e303;

// More grid lines than any picture has pixel rows: a step that does not fit
// the range (chosen for another range, or lost in the values' precision)
// must not run on for ever.
constexpr int MAX_GRID_LINES = 10000;

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

void ValueAxis::setData(std::shared_ptr<Series> series) {
    channel = std::move(series);
    dispTopBottomJust();
}

void ValueAxis::dispTopBottomJust() {
    double highest = 0;
    double lowest = 0;
    if (channel) {
        highest = channel->convertedMaxValue().toDouble();
        lowest = channel->convertedMinValue().toDouble();
    }
    setDispDataValAddBrank(lowest, highest);
}

void ValueAxis::setDispDataValAddBrank(double min, double max) {
    // A value that is no finite number has no place on the axis: the range
    // fits the other one, or a channel without points when neither is.
    if (!std::isfinite(min)) min = std::isfinite(max) ? max : 0;
    if (!std::isfinite(max)) max = min;
    // A decreasing data conversion turns the highest stored value into the
    // lowest shown one; the range still runs from the lower to the higher.
    if (min > max) std::swap(min, max);
    // Values near the ends of the double's range are held within a range the
    // picture can still be measured in: its span, its margins and its grid
    // step stay finite numbers.
    min = std::clamp(min, -FIT_LIMIT, FIT_LIMIT);
    max = std::clamp(max, -FIT_LIMIT, FIT_LIMIT);
    shownTop = max + FIT_MARGIN;
    shownBottom = min - FIT_MARGIN;
    if (shownBottom < shownTop) return;
    // Far from zero the margin is lost in the values' precision: there it
    // grows with them, so that equal values still get a range.
    const double margin = std::max(std::fabs(min), std::fabs(max)) * 0x1p-40;
    shownTop = max + margin;
    shownBottom = min - margin;
}

bool ValueAxis::dispValZoomIn() {
    const double top = shownTop;
    const double bottom = shownBottom;
    if (!finite(top, bottom)) return false;
    const double span = top - bottom;
    const double centre = (top + bottom) / 2;
    if (span <= MIN_VALUE_SPAN) return false;
    const double n = std::max(span / ZOOM_FACTOR, MIN_VALUE_SPAN);
    shownTop = centre + n / 2;
    shownBottom = centre - n / 2;
    return shownTop != top || shownBottom != bottom;
}

bool ValueAxis::dispValZoomOut() {
    const double top = shownTop;
    const double bottom = shownBottom;
    if (!finite(top, bottom)) return false;
    const double span = top - bottom;
    if (span >= 2 * VALUE_LIMIT) return false;
    const double centre = (top + bottom) / 2;
    const double n = span * ZOOM_FACTOR;
    if (n >= 2 * VALUE_LIMIT) {
        shownTop = VALUE_LIMIT;
        shownBottom = -VALUE_LIMIT;
    } else if (centre + n / 2 >= VALUE_LIMIT) {
        shownTop = VALUE_LIMIT;
        shownBottom = VALUE_LIMIT - n;
    } else if (centre - n / 2 <= -VALUE_LIMIT) {
        shownBottom = -VALUE_LIMIT;
        shownTop = -VALUE_LIMIT + n;
    } else {
        shownTop = centre + n / 2;
        shownBottom = centre - n / 2;
    }
    return shownTop != top || shownBottom != bottom;
}

bool ValueAxis::zoomAbout(double v, double factor) {
    const double top = shownTop;
    const double bottom = shownBottom;
    if (!finite(top, bottom) || !finite(v, factor) || factor <= 0 || factor == 1) return false;
    const double span = top - bottom;
    if (span <= 0) return false;
    double n = span / factor;
    if (factor > 1) {
        if (span <= MIN_VALUE_SPAN) return false;
        n = std::max(n, MIN_VALUE_SPAN);
    } else {
        if (span >= 2 * VALUE_LIMIT) return false;
        n = std::min(n, 2 * VALUE_LIMIT);
    }
    // Where v lies in the range, as a share of the span from the bottom.
    const double share = (v - bottom) / span;
    double newBottom = v - share * n;
    double newTop = newBottom + n;
    if (newBottom < -VALUE_LIMIT) {
        newBottom = -VALUE_LIMIT;
        newTop = -VALUE_LIMIT + n;
    } else if (newTop > VALUE_LIMIT) {
        newTop = VALUE_LIMIT;
        newBottom = VALUE_LIMIT - n;
    }
    shownTop = newTop;
    shownBottom = newBottom;
    return shownTop != top || shownBottom != bottom;
}

bool ValueAxis::dispValUp() {
    const double top = shownTop;
    const double bottom = shownBottom;
    if (!finite(top, bottom) || top >= VALUE_LIMIT) return false;
    const double span = top - bottom;
    const double d = SHIFT_SHARE * span;
    if (top + d < VALUE_LIMIT) {
        shownTop = top + d;
        shownBottom = bottom + d;
    } else {
        shownTop = VALUE_LIMIT;
        shownBottom = VALUE_LIMIT - span;
    }
    return shownTop != top || shownBottom != bottom;
}

bool ValueAxis::dispValDown() {
    const double top = shownTop;
    const double bottom = shownBottom;
    if (!finite(top, bottom) || bottom <= -VALUE_LIMIT) return false;
    const double span = top - bottom;
    const double d = SHIFT_SHARE * span;
    if (bottom - d > -VALUE_LIMIT) {
        shownTop = top - d;
        shownBottom = bottom - d;
    } else {
        shownBottom = -VALUE_LIMIT;
        shownTop = span - VALUE_LIMIT;
    }
    return shownTop != top || shownBottom != bottom;
}

bool ValueAxis::moniValSet(double pictureHeight, double charHeight) {
    if (!finite(pictureHeight, charHeight) || pictureHeight <= 0 || charHeight < 0) return false;
    // Two lines above the plot for the title and the statistics; below it the
    // date and the time under each grid line, with half a line to spare, so
    // that neither the picture's edge nor a printed frame cuts them.
    const double topMargin = 2 * charHeight / pictureHeight;
    const double bottomMargin = 2.5 * charHeight / pictureHeight;
    const double plot = 1 - topMargin - bottomMargin;
    if (plot <= 0) return false;

    const double top = shownTop;
    const double bottom = shownBottom;
    const double span = top - bottom;
    if (!std::isfinite(span) || span <= 0) return false;
    const double s = singlePrecision(span);
    const double moniTop = top + topMargin / plot * s;
    const double moniBottom = bottom - bottomMargin / plot * s;
    if (!finite(moniTop, moniBottom) || !std::isfinite(moniTop - moniBottom)) return false;

    valuePerPixel = span / (plot * pictureHeight);
    pictureTop = moniTop;
    pictureBottom = moniBottom;
    return true;
}

bool ValueAxis::valLevelSet(double pictureHeight, double labelHeight) {
    if (!finite(pictureHeight, labelHeight) || pictureHeight <= 0 || labelHeight < 0) return false;
    const double m = (pictureTop - pictureBottom) * 0.7 * labelHeight / pictureHeight;
    if (!std::isfinite(m)) return false;
    // Strictly greater: a step equal to the span of a label would let two
    // labels touch.
    double step = 0.1;
    while (step <= m) step *= 10;
    if (!std::isfinite(step)) return false;
    gridStep = step;
    return true;
}

double ValueAxis::roundGridValue(double value) {
    // Beyond 1e15 a double holds no decimals, and scaling could overflow.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return value;
    return std::floor(value * 10 + 0.5) / 10;
}

std::vector<double> ValueAxis::valueGridLines() const {
    std::vector<double> lines;
    const double step = gridStep;
    const double top = shownTop;
    const double bottom = shownBottom;
    if (!(step > 0) || !std::isfinite(step) || !finite(top, bottom)) return lines;

    double first = roundGridValue(std::floor(bottom / step) * step);
    if (first < bottom) first += step;
    // Lines are counted from the first rather than summed, so that the top is
    // met exactly when it lies on a step; the slack lets a top that a
    // computation left a rounding error below its step still get its line.
    const double last = top + step * 1e-9;
    for (int k = 0; k < MAX_GRID_LINES; ++k) {
        const double v = first + k * step;
        if (v > last) break;
        const double line = roundGridValue(v);
        if (lines.empty() || line > lines.back()) lines.push_back(line);
    }
    return lines;
}

double ValueAxis::valueToRow(double value, double pictureHeight) const {
    const double span = pictureTop - pictureBottom;
    if (!(span > 0) || !(pictureHeight > 0)) return NOT_A_NUMBER;
    return (pictureTop - value) / span * pictureHeight;
}

double ValueAxis::rowToValue(double row, double pictureHeight) const {
    const double span = pictureTop - pictureBottom;
    if (!(span > 0) || !(pictureHeight > 0)) return NOT_A_NUMBER;
    return pictureTop - row / pictureHeight * span;
}
