/*
 * Overlays channels of several data sets on one graph. Each OverlaySet owns the series copies of
 * one data set and its recording interval. OverlayLayout holds the sets, plus the lines offered
 * for the chosen unit (one per matching channel in each set) with their tick and colour. Under
 * Clock alignment the sets share the time axis as recorded. Otherwise each set is shifted so that
 * its first point falls at ELAPSED_BASE, and every reading converts an axis time into the set's
 * own time by that offset and back. Lines are addressed by their index in lines_, which
 * offerLines, addSet and removeSet rebuild or renumber.
 */
#include "graph_axis/OverlayLayout.h"

#include <algorithm>
#include <cmath>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/DataSummary.h"
#include "data/LoggerStatus.h"
#include "graph_axis/GraphAxis.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

// ---- OverlaySet ---------------------------------------------------------------

OverlaySet::OverlaySet(std::shared_ptr<DataSet> data) : data_(std::move(data)) {
    copies_.extract(*data_);
    // ONE_SECOND converts the recorded interval from seconds to days, the unit of the time
    // differences it is compared with in pointAt.
    intervalDays_ = DataSummary::recordedIntervalSeconds(*data_) * DateTimeSerial::ONE_SECOND;
}

void OverlaySet::extractAdded() {
    // The interval is asked for again after an addition only while it is still unknown (0 or
    // less); once known, it is kept.
    copies_.extractAdded(*data_);
    // A measurement's first points may not tell its interval yet.
    if (intervalDays_ <= 0)
        intervalDays_ = DataSummary::recordedIntervalSeconds(*data_) * DateTimeSerial::ONE_SECOND;
}

std::optional<std::pair<double, double>> OverlaySet::timeRange() const {
    const int n = copies_.size();
    if (n < 1) return std::nullopt;
    double first = copies_.time(1);
    double last = copies_.time(n);
    // Out of order, the first and last points need not hold the extremes, so every time is
    // scanned.
    if (!copies_.timesAscending()) {
        for (int j = 1; j <= n; ++j) {
            first = std::min(first, copies_.time(j));
            last = std::max(last, copies_.time(j));
        }
    }
    // A not-a-number or infinite end gives no range.
    if (!std::isfinite(first) || !std::isfinite(last)) return std::nullopt;
    return std::make_pair(first, last);
}

std::optional<double> OverlaySet::firstTime() const {
    if (copies_.size() < 1) return std::nullopt;
    return copies_.time(1);
}

QString OverlaySet::source() const {
    // A file's data keeps the file's name where a logger's keeps its remark.
    if (data_->dataWindowType() == 2) return data_->hardStatus->remark;
    return data_->hardStatus->loggerNameText();
}

QString OverlaySet::startText() const {
    if (copies_.size() < 1) return QString();
    return data_->firstTimeText();
}

// ---- OverlayLayout ------------------------------------------------------------

namespace {

// The channels of a set that the quantity `unit` offers; none without one.
std::vector<int> channelsOf(const DataSet& data, const QString& unit) {
    std::vector<int> channels;
    // An empty unit offers no channel, so a layout without a chosen unit has no lines.
    if (unit.isEmpty()) return channels;
    for (int c = 1; c <= data.dataValueCount(); ++c) {
        const std::shared_ptr<Series> series = data.dataValue(c);
        if (series && series->kind.unit() == unit) channels.push_back(c);
    }
    return channels;
}

}  // namespace

int OverlayLayout::indexOf(const DataSet* data) const {
    // Sets are matched by the identity of their data set, not by its contents.
    for (std::size_t k = 0; k < sets_.size(); ++k)
        if (sets_[k]->data().get() == data) return static_cast<int>(k);
    return -1;
}

bool OverlayLayout::addSet(std::shared_ptr<DataSet> data) {
    // A null data set, or one already shown, is refused.
    if (!data || indexOf(data.get()) >= 0) return false;
    sets_.push_back(std::make_unique<OverlaySet>(std::move(data)));
    const std::size_t before = lines_.size();
    const int set = setCount() - 1;
    // The new set's channels of the present unit are offered ticked.
    for (const int c : channelsOf(*sets_.back()->data(), unit_)) lines_.push_back({set, c, true});
    assignColours();
    // True only when the set brought lines; the set is kept either way.
    return lines_.size() != before;
}

bool OverlayLayout::removeSet(const DataSet* data) {
    const int index = indexOf(data);
    if (index < 0) return false;
    sets_.erase(sets_.begin() + index);
    std::vector<OverlayLine> kept;
    // Lines of the removed set go. Those of later sets drop their set index by one, matching their
    // new place in sets_, and their colours stay as they were.
    for (OverlayLine line : lines_) {
        if (line.set == index) continue;
        if (line.set > index) --line.set;
        kept.push_back(line);
    }
    lines_ = std::move(kept);
    return true;
}

QStringList OverlayLayout::quantities() const {
    QStringList units;
    for (const auto& s : sets_) {
        for (int c = 1; c <= s->data()->dataValueCount(); ++c) {
            const std::shared_ptr<Series> series = s->data()->dataValue(c);
            const QString unit = series ? series->kind.unit() : QString();
            // Units come in order of first appearance, each once.
            if (!unit.isEmpty() && !units.contains(unit)) units.append(unit);
        }
    }
    return units;
}

QString OverlayLayout::quantityTitle(const QString& unit) const {
    QStringList names;
    for (const auto& s : sets_) {
        for (int c = 1; c <= s->data()->dataValueCount(); ++c) {
            const std::shared_ptr<Series> series = s->data()->dataValue(c);
            if (!series || series->kind.unit() != unit) continue;
            const QString name = series->kind.name();
            if (!name.isEmpty() && !names.contains(name)) names.append(name);
        }
    }
    // Example: names Temperature and Temp with unit °C give "Temperature/Temp [°C]".
    return names.join(u'/') + QStringLiteral(" [") + unit + u']';
}

void OverlayLayout::setUnit(const QString& unit) {
    unit_ = unit;
    offerLines();
}

void OverlayLayout::offerLines() {
    // Every line is offered again, ticked, so ticks chosen before are not kept.
    lines_.clear();
    for (int s = 0; s < setCount(); ++s)
        for (const int c : channelsOf(*sets_[static_cast<std::size_t>(s)]->data(), unit_))
            lines_.push_back({s, c, true});
    assignColours();
}

void OverlayLayout::assignColours() {
    // Styles of the lines drawn together stay apart however many there are
    // and however they came: kept while a line stays ticked, a free one for
    // each line ticked anew.
    std::vector<bool> taken;
    const auto take = [&taken](int colour) {
        if (static_cast<std::size_t>(colour) >= taken.size())
            taken.resize(static_cast<std::size_t>(colour) + 1, false);
        taken[static_cast<std::size_t>(colour)] = true;
    };
    const auto isTaken = [&taken](int colour) {
        return static_cast<std::size_t>(colour) < taken.size() &&
               taken[static_cast<std::size_t>(colour)];
    };
    for (OverlayLine& line : lines_) {
        // The first pass keeps a ticked line's colour unless an earlier line already holds it;
        // unticked lines and duplicates lose theirs.
        if (!line.ticked || (line.colour >= 0 && isTaken(line.colour))) line.colour = -1;
        if (line.colour >= 0) take(line.colour);
    }
    // The second pass gives each ticked line without a colour the lowest free one. Example: with
    // colours 0 and 2 taken, the next such line gets 1 and the one after it 3.
    int next = 0;
    for (OverlayLine& line : lines_) {
        if (!line.ticked || line.colour >= 0) continue;
        while (isTaken(next)) ++next;
        line.colour = next;
        take(next);
    }
}

double OverlayLayout::offset(int set) const {
    // Clock alignment, or a set index out of range, means no shift.
    if (alignment_ == OverlayAlignment::Clock || set < 0 || set >= setCount()) return 0;
    const std::optional<double> first = this->set(set).firstTime();
    // The shift moves the set's first point to ELAPSED_BASE; a set without points is not shifted.
    return first ? ELAPSED_BASE - *first : 0;
}

void OverlayLayout::setTicked(int line, bool ticked) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return;
    lines_[static_cast<std::size_t>(line)].ticked = ticked;
    assignColours();
}

std::vector<int> OverlayLayout::drawnLines() const {
    std::vector<int> drawn;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        const OverlayLine& l = lines_[k];
        const GraphSeriesCopies& copies = set(l.set).copies();
        // A line is drawn only when it is ticked, its set has points and the set's copies hold its
        // channel.
        if (l.ticked && copies.size() > 0 && l.channel <= copies.channelCount())
            drawn.push_back(static_cast<int>(k));
    }
    return drawn;
}

QString OverlayLayout::lineTitle(int line) const {
    const OverlayLine& l = lines_[static_cast<std::size_t>(line)];
    const std::shared_ptr<Series> series = set(l.set).data()->dataValue(l.channel);
    return series ? series->kind.title() : QString();
}

QString OverlayLayout::lineDigitFormat(int line) const {
    const OverlayLine& l = lines_[static_cast<std::size_t>(line)];
    const std::shared_ptr<Series> series = set(l.set).data()->dataValue(l.channel);
    // A missing series falls back to two decimals.
    return series ? series->digitFormat() : QStringLiteral("0.00");
}

std::optional<std::pair<double, double>> OverlayLayout::timeExtent() const {
    std::optional<std::pair<double, double>> extent;
    for (const int k : drawnLines()) {
        const OverlayLine& l = lines_[static_cast<std::size_t>(k)];
        const std::optional<std::pair<double, double>> range = set(l.set).timeRange();
        if (!range) continue;
        const double shift = offset(l.set);
        const auto [first, last] = *range;
        // The first range found starts the extent; the ones after it widen it.
        if (!extent) extent = std::make_pair(first + shift, last + shift);
        extent->first = std::min(extent->first, first + shift);
        extent->second = std::max(extent->second, last + shift);
    }
    return extent;
}

std::optional<std::pair<double, double>> OverlayLayout::valueExtent() const {
    std::optional<std::pair<double, double>> extent;
    for (const int k : drawnLines()) {
        const OverlayLine& l = lines_[static_cast<std::size_t>(k)];
        const IndexedValues& v = set(l.set).copies().values(l.channel);
        if (v.size() < 1) continue;
        // Of the finite values: a gap in a line takes no room on the axis.
        const IndexedValues::Block all = v.run(1, v.size());
        if (all.count == 0) continue;
        const double low = all.min;
        const double high = all.max;
        if (!extent) extent = std::make_pair(low, high);
        extent->first = std::min(extent->first, low);
        extent->second = std::max(extent->second, high);
    }
    return extent;
}

void OverlayLayout::fit(TimeAxis& date, ValueAxis& value) const {
    if (const auto time = timeExtent()) {
        double start = time->first;
        double end = time->second;
        // A zero-length extent gets a minute on each side, so the axis has a range.
        if (end <= start) {
            start -= GraphAxis::ONE_MINUTE;
            end += GraphAxis::ONE_MINUTE;
        }
        // Clamped to the axis limits.
        date.setDispDate(std::max(start, date.limitStart), std::min(end, date.limitEnd));
    }
    const auto values = valueExtent();
    // With no drawn value, the axis gets 0 … 0.
    value.setDispDataValAddBrank(values ? values->first : 0, values ? values->second : 0);
}

int OverlayLayout::pointAt(const OverlayLine& line, double t) const {
    const OverlaySet& s = set(line.set);
    const GraphSeriesCopies& copies = s.copies();
    if (line.channel > copies.channelCount()) return 0;
    // Converts the axis time to the set's own time by taking away its shift.
    const double own = t - offset(line.set);
    const std::optional<std::pair<double, double>> range = s.timeRange();
    // A time before the set's first point or after its last, or a set without a range, reads
    // nothing.
    if (!range || !(own >= range->first && own <= range->second)) return 0;
    const int point = GraphMarkers::nearestPoint(copies, own);
    if (point < 1) return 0;
    // A millisecond of slack: one interval away, measured in days, may
    // come out a hair longer.
    const double reach = s.intervalDays() + DateTimeSerial::ONE_SECOND / 1000;
    // Example: with a 60 s interval, points at 0 s and 600 s, and a time 300 s in, the nearest
    // point is 300 s away, beyond one interval, so the gap reads nothing. An unknown interval sets
    // no limit.
    if (s.intervalDays() > 0 && std::fabs(copies.time(point) - own) > reach) return 0;
    return point;
}

OverlayReading OverlayLayout::readAt(int line, double t) const {
    OverlayReading reading;
    if (line < 0 || line >= static_cast<int>(lines_.size())) return reading;
    const OverlayLine& l = lines_[static_cast<std::size_t>(line)];
    reading.point = pointAt(l, t);
    if (reading.point >= 1) {
        const GraphSeriesCopies& copies = set(l.set).copies();
        reading.value = copies.values(l.channel)[reading.point];
        // The point's time is shifted back onto the axis, where the graph shows it.
        reading.axisTime = copies.time(reading.point) + offset(l.set);
    }
    return reading;
}

GraphMarkers::ChannelReading OverlayLayout::readMarkers(int line, std::optional<double> a,
                                                        std::optional<double> b) const {
    const OverlayLine& l = lines_[static_cast<std::size_t>(line)];
    const double shift = offset(l.set);
    // Marker times move into the set's own time before reading; an unplaced marker stays unplaced.
    auto own = [shift](std::optional<double> t) -> std::optional<double> {
        if (!t) return std::nullopt;
        return *t - shift;
    };
    GraphMarkers::ChannelReading reading =
        GraphMarkers::readChannel(set(l.set).copies(), l.channel, own(a), own(b));
    // A marker away from the set's points reads nothing of it.
    if (a && pointAt(l, *a) == 0) {
        reading.pointA = 0;
        reading.valueA.reset();
    }
    if (b && pointAt(l, *b) == 0) {
        reading.pointB = 0;
        reading.valueB.reset();
    }
    // Without both values the difference goes too; the statistics between the markers stay as
    // readChannel found them.
    if (!reading.valueA || !reading.valueB) reading.delta.reset();
    return reading;
}

std::pair<QString, QString> OverlayLayout::timeLabels(double t) const {
    // Start alignment labels a time by its duration since ELAPSED_BASE, with an empty second
    // label.
    if (alignment_ == OverlayAlignment::Start)
        return {GraphMarkers::durationText(t - ELAPSED_BASE), QString()};
    return TimeAxis::clockLabels(t);
}
