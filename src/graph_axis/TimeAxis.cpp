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
    SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT = (timeSeries ? timeSeries->size() : 0) + 1;
    SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT = 0;
    dispLeftRightJust();
}

void TimeAxis::dispLeftRightJust() {
    double earliest = 0;
    double latest = 0;
    if (timeSeries) {
        earliest = timeSeries->convertedMinValue().toDouble();
        latest = timeSeries->convertedMaxValue().toDouble();
    }
    SUB_DATE_DISP_LEFT = earliest;
    SUB_DATE_DISP_RIGHT = latest;
    if (SUB_DATE_DISP_RIGHT <= SUB_DATE_DISP_LEFT) SUB_DATE_DISP_RIGHT = SUB_DATE_DRAW_END;
    // A single point at or after the end of what the axis may display would
    // otherwise get a reversed range that no operation can put right.
    if (SUB_DATE_DISP_RIGHT <= SUB_DATE_DISP_LEFT) {
        SUB_DATE_DISP_RIGHT = SUB_DATE_DISP_LEFT + ONE_DAY;
    }
}

void TimeAxis::setDispDate(double start, double end) {
    SUB_DATE_DISP_LEFT = start;
    SUB_DATE_DISP_RIGHT = end;
}

bool TimeAxis::dispDateZoomIn() {
    const double left = SUB_DATE_DISP_LEFT;
    const double right = SUB_DATE_DISP_RIGHT;
    if (!finite(left, right)) return false;
    const double span = right - left;
    const double centre = (left + right) / 2;
    if (span <= MIN_DATE_SPAN) return false;
    const double n = std::max(span / ZOOM_FACTOR, MIN_DATE_SPAN);
    SUB_DATE_DISP_RIGHT = centre + n / 2;
    SUB_DATE_DISP_LEFT = centre - n / 2;
    return SUB_DATE_DISP_LEFT != left || SUB_DATE_DISP_RIGHT != right;
}

bool TimeAxis::dispDateZoomOut() {
    const double left = SUB_DATE_DISP_LEFT;
    const double right = SUB_DATE_DISP_RIGHT;
    const double start = SUB_DATE_DRAW_START;
    const double end = SUB_DATE_DRAW_END;
    if (!finite(left, right)) return false;
    const double whole = end - start;
    const double span = right - left;
    if (span >= whole) return false;
    const double centre = (left + right) / 2;
    const double n = span * ZOOM_FACTOR;
    if (n >= whole) {
        SUB_DATE_DISP_LEFT = start;
        SUB_DATE_DISP_RIGHT = end;
    } else if (centre + n / 2 >= end) {
        SUB_DATE_DISP_RIGHT = end;
        SUB_DATE_DISP_LEFT = end - n;
    } else if (centre - n / 2 <= start) {
        SUB_DATE_DISP_LEFT = start;
        SUB_DATE_DISP_RIGHT = start + n;
    } else {
        SUB_DATE_DISP_LEFT = centre - n / 2;
        SUB_DATE_DISP_RIGHT = centre + n / 2;
    }
    return SUB_DATE_DISP_LEFT != left || SUB_DATE_DISP_RIGHT != right;
}

bool TimeAxis::dispDateRight() {
    const double left = SUB_DATE_DISP_LEFT;
    const double right = SUB_DATE_DISP_RIGHT;
    const double end = SUB_DATE_DRAW_END;
    if (!finite(left, right) || right >= end) return false;
    const double span = right - left;
    const double d = SHIFT_SHARE * span;
    if (right + d < end) {
        SUB_DATE_DISP_LEFT = left + d;
        SUB_DATE_DISP_RIGHT = right + d;
    } else {
        SUB_DATE_DISP_LEFT = end - span;
        SUB_DATE_DISP_RIGHT = end;
    }
    return SUB_DATE_DISP_LEFT != left || SUB_DATE_DISP_RIGHT != right;
}

bool TimeAxis::dispDateLeft() {
    const double left = SUB_DATE_DISP_LEFT;
    const double right = SUB_DATE_DISP_RIGHT;
    const double start = SUB_DATE_DRAW_START;
    if (!finite(left, right) || left <= start) return false;
    const double span = right - left;
    const double d = SHIFT_SHARE * span;
    if (left - d > start) {
        SUB_DATE_DISP_LEFT = left - d;
        SUB_DATE_DISP_RIGHT = right - d;
    } else {
        SUB_DATE_DISP_LEFT = start;
        SUB_DATE_DISP_RIGHT = start + span;
    }
    return SUB_DATE_DISP_LEFT != left || SUB_DATE_DISP_RIGHT != right;
}

void TimeAxis::dispAreaSet(ValueAxis& channel, double x1, double y1, double x2, double y2) {
    SUB_DATE_DISP_LEFT = SUB_DATE_BASE_DATE + std::min(x1, x2);
    SUB_DATE_DISP_RIGHT = SUB_DATE_BASE_DATE + std::max(x1, x2);
    channel.SUB_DATA_DISP_TOP = std::max(y1, y2);
    channel.SUB_DATA_DISP_BOTTOM = std::min(y1, y2);
}

void TimeAxis::baseDateSet() {
    SUB_DATE_BASE_DATE = SUB_DATE_DISP_RIGHT / 2 + SUB_DATE_DISP_LEFT / 2;
}

bool TimeAxis::moniDateSet(double pictureWidth, double charWidth) {
    if (!finite(pictureWidth, charWidth) || pictureWidth <= 0 || charWidth < 0) return false;
    const double leftMargin = 6 * charWidth / pictureWidth;
    const double rightMargin = 6 * charWidth / pictureWidth;
    const double plot = 1 - leftMargin - rightMargin;
    if (plot <= 0) return false;

    const double left = SUB_DATE_DISP_LEFT;
    const double right = SUB_DATE_DISP_RIGHT;
    const double span = right - left;
    if (!std::isfinite(span) || span <= 0) return false;
    const double s = singlePrecision(span);
    const double moniLeft = left - leftMargin / plot * s;
    const double moniRight = right + rightMargin / plot * s;
    if (!finite(moniLeft, moniRight) || !std::isfinite(moniRight - moniLeft)) return false;

    SUB_DATE_DATE_PAR_PIX = span / (plot * pictureWidth);
    SUB_DATE_MONI_LEFT = moniLeft;
    SUB_DATE_MONI_RIGHT = moniRight;
    return true;
}

bool TimeAxis::dateLevelSet(double pictureWidth, double labelWidth) {
    if (!finite(pictureWidth, labelWidth) || pictureWidth <= 0 || labelWidth < 0) return false;
    const double m = (SUB_DATE_MONI_RIGHT - SUB_DATE_MONI_LEFT) * labelWidth / pictureWidth;
    if (!std::isfinite(m)) return false;
    SUB_DATE_MONI_LEVEL = DATE_LEVEL_TABLE.back();
    for (const DateLevel& level : DATE_LEVEL_TABLE) {
        if (level.unit * level.count > m) {
            SUB_DATE_MONI_LEVEL = level;
            break;
        }
    }
    return true;
}

double TimeAxis::nextDateLevel(double t) const {
    const double unit = SUB_DATE_MONI_LEVEL.unit;
    const int count = SUB_DATE_MONI_LEVEL.count;
    if (count <= 0 || !std::isfinite(t) || t < firstCalendarDay() || t >= endOfCalendar()) {
        return DATE_END;
    }
    // Every field here is positive, so % is the remainder of a division.
    const auto up = [count](int v) { return v - v % count + count; };
    const auto up1 = [count](int v) { return (v - 1) - (v - 1) % count + count + 1; };

    DateTimeSerial::Parts p = DateTimeSerial::Split(t);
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
            DateTimeSerial::Split(DateTimeSerial::dateSerial(p.year, p.month, up1(up1(p.day))));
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
        p.year = up(p.year);
        p.month = p.day = 1;
        p.hour = p.minute = p.second = 0;
    }
    const double next = DateTimeSerial::serial(p);
    if (!std::isfinite(next) || next >= endOfCalendar()) return DATE_END;
    return next;
}

std::vector<double> TimeAxis::dateGridLines() const {
    std::vector<double> lines;
    const double right = SUB_DATE_DISP_RIGHT;
    double t = nextDateLevel(SUB_DATE_DISP_LEFT);
    while (t < DATE_END && right - t >= EDGE_SLACK &&
           static_cast<int>(lines.size()) < MAX_GRID_LINES) {
        lines.push_back(t);
        const double next = nextDateLevel(t);
        if (!(next > t)) break;
        t = next;
    }
    return lines;
}

double TimeAxis::timeToColumn(double t, double pictureWidth) const {
    const double span = SUB_DATE_MONI_RIGHT - SUB_DATE_MONI_LEFT;
    if (!(span > 0) || !(pictureWidth > 0)) return NOT_A_NUMBER;
    return (t - SUB_DATE_MONI_LEFT) / span * pictureWidth;
}

double TimeAxis::columnToTime(double column, double pictureWidth) const {
    const double span = SUB_DATE_MONI_RIGHT - SUB_DATE_MONI_LEFT;
    if (!(span > 0) || !(pictureWidth > 0)) return NOT_A_NUMBER;
    return SUB_DATE_MONI_LEFT + column / pictureWidth * span;
}
