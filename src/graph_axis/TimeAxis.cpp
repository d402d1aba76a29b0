/*
 * Keeps and changes the displayed time range of a graph, lays it out on a picture, and chooses and
 * lists the time grid lines. setData and dispLeftRightJust fit the range to the data, and the
 * zoom, shift and area methods change shownStart and shownEnd within limitStart and limitEnd.
 * moniDateSet turns the range into picture edges and days per pixel. dateLevelSet needs those
 * edges to pick gridStep, and dateGridLines walks nextDateLevel with that step from the left edge.
 * Until moniDateSet has succeeded, pictureStart equals pictureEnd, so the column conversions give
 * NaN.
 */
#include "graph_axis/TimeAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DateTimeSerial.h"
#include "data/Series.h"
#include "graph_axis/ValueAxis.h"

using namespace GraphAxis;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
// Month and year units only size a step for dateLevelSet; nextDateLevel counts them in calendar
// fields, so a month line always falls on a 1st, however long the month.
constexpr double ONE_MONTH = 30;
constexpr double ONE_YEAR = 365;

// More grid lines than any picture has pixel columns: a step that does not
// fit the range must not run on for ever.
constexpr int MAX_GRID_LINES = 10000;

// A grid line less than a millisecond before the right edge is the edge
// itself: a range end computed another way than the line (adding an hour to
// the start, say) may lie a rounding error beyond it.
constexpr double EDGE_SLACK = ONE_SECOND / 1000;

// The calendar that grid lines are counted in: 100-01-01 … 9999-12-31.
double firstCalendarDay() {
    // Computed once, on the first call, and shared by every axis.
    static const double day = DateTimeSerial::dateSerial(100, 1, 1);
    return day;
}
double endOfCalendar() {
    static const double day = DateTimeSerial::dateSerial(10000, 1, 1);
    return day;
}

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

// Ordered by unit × count so that dateLevelSet can stop at the first long enough step; the unit
// also picks the calendar field that nextDateLevel advances.
const std::array<TimeAxis::DateLevel, 33> TimeAxis::DATE_LEVEL_TABLE = {{
    {ONE_SECOND, 1},  {ONE_SECOND, 2},  {ONE_SECOND, 5},   {ONE_SECOND, 10}, {ONE_SECOND, 30},
    {ONE_MINUTE, 1},  {ONE_MINUTE, 2},  {ONE_MINUTE, 5},   {ONE_MINUTE, 10}, {ONE_MINUTE, 30},
    {ONE_HOUR, 1},    {ONE_HOUR, 3},    {ONE_HOUR, 6},     {ONE_HOUR, 12},   {ONE_DAY, 1},
    {ONE_DAY, 3},     {ONE_DAY, 7},     {ONE_MONTH, 1},    {ONE_MONTH, 3},   {ONE_MONTH, 6},
    {ONE_YEAR, 1},    {ONE_YEAR, 2},    {ONE_YEAR, 5},     {ONE_YEAR, 10},   {ONE_YEAR, 20},
    {ONE_YEAR, 50},   {ONE_YEAR, 100},  {ONE_YEAR, 200},   {ONE_YEAR, 500},  {ONE_YEAR, 1000},
    {ONE_YEAR, 2000}, {ONE_YEAR, 5000}, {ONE_YEAR, 10000},
}};

void TimeAxis::setData(std::shared_ptr<Series> series) {
    timeSeries = std::move(series);
    // The "no point shown" state (count + 1 and 0) until the drawing writes the real bounds.
    firstShownPoint = (timeSeries ? timeSeries->size() : 0) + 1;
    lastShownPoint = 0;
    dispLeftRightJust();
}

void TimeAxis::dispLeftRightJust() {
    double earliest = 0;
    double latest = 0;
    if (timeSeries) {
        earliest = timeSeries->convertedMinValue().toDouble();
        latest = timeSeries->convertedMaxValue().toDouble();
    }
    shownStart = earliest;
    shownEnd = latest;
    // An empty range, from one time stamp or none, runs on to the end of what the axis may
    // display.
    if (shownEnd <= shownStart) shownEnd = limitEnd;
    // A single point at or after the end of what the axis may display would
    // otherwise get a reversed range that no operation can put right.
    if (shownEnd <= shownStart) {
        shownEnd = shownStart + ONE_DAY;
    }
}

void TimeAxis::setDispDate(double start, double end) {
    shownStart = start;
    shownEnd = end;
}

bool TimeAxis::dispDateZoomIn() {
    const double left = shownStart;
    const double right = shownEnd;
    if (!finite(left, right)) return false;
    const double span = right - left;
    const double centre = (left + right) / 2;
    // A span already at the minimum is refused; a smaller result is raised to the minimum.
    if (span <= MIN_DATE_SPAN) return false;
    const double n = std::max(span / ZOOM_FACTOR, MIN_DATE_SPAN);
    shownEnd = centre + n / 2;
    shownStart = centre - n / 2;
    // Compared with the old edges, so a step that leaves the range as it was reports no change.
    return shownStart != left || shownEnd != right;
}

bool TimeAxis::dispDateZoomOut() {
    const double left = shownStart;
    const double right = shownEnd;
    const double start = limitStart;
    const double end = limitEnd;
    if (!finite(left, right)) return false;
    const double whole = end - start;
    const double span = right - left;
    // At or beyond the whole limit there is nothing to widen; otherwise a wider span that would
    // cross an end is slid back inside rather than shrunk.
    if (span >= whole) return false;
    const double centre = (left + right) / 2;
    const double n = span * ZOOM_FACTOR;
    if (n >= whole) {
        shownStart = start;
        shownEnd = end;
    } else if (centre + n / 2 >= end) {
        shownEnd = end;
        shownStart = end - n;
    } else if (centre - n / 2 <= start) {
        shownStart = start;
        shownEnd = start + n;
    } else {
        shownStart = centre - n / 2;
        shownEnd = centre + n / 2;
    }
    return shownStart != left || shownEnd != right;
}

bool TimeAxis::dispDateRight() {
    const double left = shownStart;
    const double right = shownEnd;
    const double end = limitEnd;
    // A range already at or past the end cannot move right.
    if (!finite(left, right) || right >= end) return false;
    const double span = right - left;
    const double d = SHIFT_SHARE * span;
    // The last step only goes as far as the end, keeping the span.
    if (right + d < end) {
        shownStart = left + d;
        shownEnd = right + d;
    } else {
        shownStart = end - span;
        shownEnd = end;
    }
    return shownStart != left || shownEnd != right;
}

bool TimeAxis::dispDateLeft() {
    const double left = shownStart;
    const double right = shownEnd;
    const double start = limitStart;
    if (!finite(left, right) || left <= start) return false;
    const double span = right - left;
    const double d = SHIFT_SHARE * span;
    if (left - d > start) {
        shownStart = left - d;
        shownEnd = right - d;
    } else {
        shownStart = start;
        shownEnd = start + span;
    }
    return shownStart != left || shownEnd != right;
}

void TimeAxis::dispAreaSet(ValueAxis& channel, double x1, double y1, double x2, double y2) {
    // Picture x is relative to origin, so the origin is added back; the larger y becomes the top.
    shownStart = origin + std::min(x1, x2);
    shownEnd = origin + std::max(x1, x2);
    channel.shownTop = std::max(y1, y2);
    channel.shownBottom = std::min(y1, y2);
}

void TimeAxis::dispTimeAreaSet(double x1, double x2) {
    shownStart = origin + std::min(x1, x2);
    shownEnd = origin + std::max(x1, x2);
}

bool TimeAxis::zoomAbout(double t, double factor) {
    const double left = shownStart;
    const double right = shownEnd;
    const double start = limitStart;
    const double end = limitEnd;
    // A factor of 1 would change nothing, and one at or below 0 has no meaning as a zoom.
    if (!finite(left, right) || !finite(t, factor) || factor <= 0 || factor == 1) return false;
    const double span = right - left;
    const double whole = end - start;
    if (span <= 0) return false;
    double n = span / factor;
    if (factor > 1) {
        if (span <= MIN_DATE_SPAN) return false;
        n = std::max(n, MIN_DATE_SPAN);
    } else {
        if (span >= whole) return false;
        n = std::min(n, whole);
    }
    // Where t lies in the range, as a share of the span from the left edge.
    const double share = (t - left) / span;
    // Example: range 0 to 10, t = 2.5, factor 2: share 0.25, n 5, new range 1.25 to 6.25, with t
    // still a quarter of the way in.
    double newLeft = t - share * n;
    double newRight = newLeft + n;
    // n never exceeds the whole limit, so moving the range to one end keeps it within the other.
    if (newLeft < start) {
        newLeft = start;
        newRight = start + n;
    } else if (newRight > end) {
        newRight = end;
        newLeft = end - n;
    }
    shownStart = newLeft;
    shownEnd = newRight;
    return shownStart != left || shownEnd != right;
}

void TimeAxis::baseDateSet() {
    // Each edge is halved before adding, so the sum cannot overflow even for the largest finite
    // edges.
    origin = shownEnd / 2 + shownStart / 2;
}

bool TimeAxis::moniDateSet(double pictureWidth, double charWidth) {
    if (!finite(pictureWidth, charWidth) || pictureWidth <= 0 || charWidth < 0) return false;
    // Margins as shares of the picture width: 600 px and 10 px per character give 0.1 each and a
    // plot share of 0.8.
    const double leftMargin = 6 * charWidth / pictureWidth;
    const double rightMargin = 6 * charWidth / pictureWidth;
    const double plot = 1 - leftMargin - rightMargin;
    if (plot <= 0) return false;

    const double left = shownStart;
    const double right = shownEnd;
    const double span = right - left;
    if (!std::isfinite(span) || span <= 0) return false;
    const double s = singlePrecision(span);
    // Each margin adds margin ÷ plot of the span: with plot 0.8, a range 0 to 8 becomes a picture
    // from −1 to 9, and the plot fills 0.8 of it.
    const double moniLeft = left - leftMargin / plot * s;
    const double moniRight = right + rightMargin / plot * s;
    if (!finite(moniLeft, moniRight) || !std::isfinite(moniRight - moniLeft)) return false;

    // Counted over the plot area's pixels, not over the whole picture.
    daysPerPixel = span / (plot * pictureWidth);
    pictureStart = moniLeft;
    pictureEnd = moniRight;
    return true;
}

bool TimeAxis::dateLevelSet(double pictureWidth, double labelWidth) {
    if (!finite(pictureWidth, labelWidth) || pictureWidth <= 0 || labelWidth < 0) return false;
    // The days that one label covers: a 10-day picture 600 px wide with 60-px labels gives 1 day.
    // The comparison is strict, so a step of exactly m is passed over.
    const double m = (pictureEnd - pictureStart) * labelWidth / pictureWidth;
    if (!std::isfinite(m)) return false;
    // When no step is longer than m, the coarsest one stays.
    gridStep = DATE_LEVEL_TABLE.back();
    for (const DateLevel& level : DATE_LEVEL_TABLE) {
        if (level.unit * level.count > m) {
            gridStep = level;
            break;
        }
    }
    return true;
}

double TimeAxis::nextDateLevel(double t) const {
    const double unit = gridStep.unit;
    const int count = gridStep.count;
    if (count <= 0 || !std::isfinite(t) || t < firstCalendarDay() || t >= endOfCalendar()) {
        return DATE_END;
    }
    // Every field here is positive, so % is the remainder of a division.
    const auto up = [count](int v) { return v - v % count + count; };
    const auto up1 = [count](int v) { return (v - 1) - (v - 1) % count + count + 1; };

    DateTimeSerial::Parts p = DateTimeSerial::split(t);
    // Units are matched by equality with the table's values; any other unit counts in years.
    if (unit == ONE_SECOND) {
        p.second = up(p.second);
    } else if (unit == ONE_MINUTE) {
        p.minute = up(p.minute);
        p.second = 0;
    } else if (unit == ONE_HOUR) {
        p.hour = up(p.hour);
        p.minute = p.second = 0;
    } else if (unit == ONE_DAY) {
        p.hour = p.minute = p.second = 0;
        // Two steps ahead leaving the month: the next line is the 1st, so
        // that a month never ends on a line just before the next month's.
        const DateTimeSerial::Parts ahead =
            DateTimeSerial::split(DateTimeSerial::dateSerial(p.year, p.month, up1(up1(p.day))));
        if (ahead.year != p.year || ahead.month != p.month) {
            p.month += 1;
            p.day = 1;
        } else {
            p.day = up1(p.day);
        }
    } else if (unit == ONE_MONTH) {
        p.month = up1(p.month);
        p.day = 1;
        p.hour = p.minute = p.second = 0;
    } else {
        // With a 10-year step, 2023 goes to 2030.
        p.year = up(p.year);
        p.month = p.day = 1;
        p.hour = p.minute = p.second = 0;
    }
    const double next = DateTimeSerial::serial(p);
    // A line past the calendar ends the walk as if there were none.
    if (!std::isfinite(next) || next >= endOfCalendar()) return DATE_END;
    return next;
}

std::vector<double> TimeAxis::dateGridLines() const {
    std::vector<double> lines;
    const double right = shownEnd;
    double t = nextDateLevel(shownStart);
    // Three stops: no further line, a line on or past the right edge, or the cap on lines.
    while (t < DATE_END && right - t >= EDGE_SLACK &&
           static_cast<int>(lines.size()) < MAX_GRID_LINES) {
        lines.push_back(t);
        const double next = nextDateLevel(t);
        // A step that does not move forward, or gives NaN, ends the walk rather than repeating a
        // line.
        if (!(next > t)) break;
        t = next;
    }
    return lines;
}

double TimeAxis::timeToColumn(double t, double pictureWidth) const {
    const double span = pictureEnd - pictureStart;
    // Written as !(x > 0) so that a NaN span or width also yields NaN.
    if (!(span > 0) || !(pictureWidth > 0)) return NOT_A_NUMBER;
    return (t - pictureStart) / span * pictureWidth;
}

double TimeAxis::columnToTime(double column, double pictureWidth) const {
    const double span = pictureEnd - pictureStart;
    if (!(span > 0) || !(pictureWidth > 0)) return NOT_A_NUMBER;
    return pictureStart + column / pictureWidth * span;
}

std::pair<QString, QString> TimeAxis::clockLabels(double t) {
    return {DateTimeSerial::format(t, QStringLiteral("yyyy/mm/dd")),
            DateTimeSerial::format(t, QStringLiteral("hh:nn:ss"))};
}
