/*
 * Turns a data summary into a table of figures by channel, then turns that table into CSV lines
 * and per-channel print lines; a JSON document is built separately. table builds one row per
 * figure: a title cell followed by one cell per channel, using the row helper and addSide for each
 * limit. It also records where the two limit blocks start. csvLines and printLines both call
 * table, with different duration styles, while json reads the summary directly. Cells a channel
 * cannot fill are empty strings, and the JSON writes null where a value is missing or not finite.
 */
#include "data/SummaryReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/CsvText.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"

namespace SummaryReport {

namespace {

using DataSummary::Channel;
using DataSummary::LimitSide;
using DataSummary::Summary;

const QString kTimePattern = QStringLiteral("yyyy/mm/dd hh:nn:ss");

QString timeText(double serial) {
    return DateTimeSerial::format(serial, kTimePattern);
}

// Mean, spread and MKT come from many points: one decimal more than the
// points themselves have.
QString finerFormat(const QString& digitFormat) {
    // One more decimal: "0.00" becomes "0.000", and a format without a point, such as "0", becomes
    // "0.0".
    return digitFormat.contains(u'.') ? digitFormat + u'0' : digitFormat + QStringLiteral(".0");
}

// Seconds to the millisecond, without trailing zeros: "10", "0.5".
QString secondsText(double seconds) {
    // Three fixed decimals, then trailing zeros and a bare point are cut: 10 gives "10.000" and
    // then "10"; 0.5 gives "0.500" and then "0.5".
    QString text = QString::number(seconds, 'f', 3);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

QString durationText(double seconds, Durations durations) {
    // Plain seconds when Durations::Seconds is asked for, as csvLines does; otherwise a duration
    // text in DateTimeSerial's unit of one second.
    return durations == Durations::Seconds
               ? secondsText(seconds)
               : DateTimeSerial::durationText(seconds * DateTimeSerial::ONE_SECOND);
}

bool anyKineticTemperature(const Summary& summary) {
    for (const Channel& c : summary.channels)
        if (c.meanKineticTemperature) return true;
    return false;
}

bool anyMarkerKineticTemperature(const Summary& summary) {
    for (const Channel& c : summary.channels)
        if (c.markerKineticTemperature) return true;
    return false;
}

// Points without a finite value are told only where there are any.
bool anySkipped(const Summary& summary) {
    for (const Channel& c : summary.channels)
        if (c.skipped > 0) return true;
    return false;
}

// A figure's row: its title and what each channel shows for it.
template <typename Cell>
QStringList row(const QString& title, const Summary& summary, Cell cell) {
    // The title cell comes first, so cell c of a row belongs under column title c.
    QStringList r{title};
    for (const Channel& c : summary.channels) r << cell(c);
    return r;
}

// The rows of one limit: its value, the time beyond it, the excursions and
// the longest of them; empty cells for a channel without that limit.
void addSide(std::vector<QStringList>& rows, const Summary& summary, bool upper,
             Durations durations) {
    const Catalogue& l = catalogue();
    const QString limitTitle = upper ? l.LANG_0234() : l.LANG_0235();
    const auto limitOf = [upper](const Channel& c) {
        return upper ? c.limits.upper : c.limits.lower;
    };
    const auto sideOf = [upper](const Channel& c) -> const LimitSide& {
        return upper ? c.above : c.below;
    };
    // These wrappers give an empty cell to a channel without this limit, or without a longest
    // excursion on this side. They copy the inner lambda but capture the rest by reference, so
    // each wrapped cell is used only within this call.
    const auto withLimit = [&](const auto& cell) {
        return [&, cell](const Channel& c) { return limitOf(c) ? cell(c) : QString(); };
    };
    const auto withLongest = [&](const auto& cell) {
        return [&, cell](const Channel& c) {
            return limitOf(c) && sideOf(c).longest ? cell(c, *sideOf(c).longest) : QString();
        };
    };
    rows.push_back(row(limitTitle, summary, withLimit([&](const Channel& c) {
                           return NumberFormat::format(*limitOf(c), c.digitFormat);
                       })));
    // Each of these catalogue texts takes the limit's title as its argument, so the row names the
    // upper or the lower limit.
    rows.push_back(row(l.LANG_0236().arg(limitTitle), summary, withLimit([&](const Channel& c) {
                           return durationText(sideOf(c).seconds, durations);
                       })));
    rows.push_back(row(l.LANG_0237().arg(limitTitle), summary, withLimit([&](const Channel& c) {
                           return QString::number(sideOf(c).count);
                       })));
    using DataSummary::Excursion;
    // Four rows follow for the longest excursion: its start, end, length and extreme value.
    rows.push_back(
        row(l.LANG_0238().arg(limitTitle), summary,
            withLongest([](const Channel&, const Excursion& e) { return timeText(e.start); })));
    rows.push_back(
        row(l.LANG_0239().arg(limitTitle), summary,
            withLongest([](const Channel&, const Excursion& e) { return timeText(e.end); })));
    rows.push_back(row(l.LANG_0240().arg(limitTitle), summary,
                       withLongest([durations](const Channel&, const Excursion& e) {
                           return durationText(e.seconds, durations);
                       })));
    rows.push_back(row(l.LANG_0241().arg(limitTitle), summary,
                       withLongest([](const Channel& c, const Excursion& e) {
                           return NumberFormat::format(e.extreme, c.digitFormat);
                       })));
}

QJsonValue orNull(const std::optional<double>& value) {
    // Both a missing value and a non-finite one become null, since JSON has no infinities or
    // not-a-number.
    return value && std::isfinite(*value) ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue isoTime(double serial) {
    const QString text = DateTimeSerial::isoText(serial);
    // An empty ISO text, from a time that isoText cannot write, becomes null.
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue sideJson(const LimitSide& side, bool limited) {
    // A side without its limit is null as a whole, rather than an object with zero counts.
    if (!limited) return QJsonValue::Null;
    QJsonValue longest = QJsonValue::Null;
    if (side.longest) {
        const DataSummary::Excursion& e = *side.longest;
        longest = QJsonObject{
            {QStringLiteral("start"), isoTime(e.start)},
            {QStringLiteral("end"), isoTime(e.end)},
            {QStringLiteral("seconds"), e.seconds},
            {QStringLiteral("extreme"), e.extreme},
            {QStringLiteral("points"), e.points},
            {QStringLiteral("first_point"), e.firstPoint},
            {QStringLiteral("last_point"), e.lastPoint},
        };
    }
    return QJsonObject{
        {QStringLiteral("count"), side.count},
        {QStringLiteral("seconds"), side.seconds},
        {QStringLiteral("longest"), longest},
    };
}

QJsonObject channelJson(const Channel& c) {
    // A channel without points has null first, last, min, max, mean and std, so its zero fields
    // are never read as measurements.
    const bool any = c.count > 0;
    const auto extreme = [any](double value, double time) -> QJsonValue {
        if (!any) return QJsonValue::Null;
        return QJsonObject{{QStringLiteral("value"), value},
                           {QStringLiteral("time"), isoTime(time)}};
    };
    QJsonValue source = QJsonValue::Null;
    // The limit source is null when neither limit is set; otherwise it is logger or user,
    // depending on loggerLimits.
    if (c.limits.any()) source = c.loggerLimits ? QStringLiteral("logger") : QStringLiteral("user");
    return QJsonObject{
        {QStringLiteral("channel"), c.channel},
        {QStringLiteral("title"), c.title},
        {QStringLiteral("unit"), c.unit},
        {QStringLiteral("temperature"), c.isTemperature},
        {QStringLiteral("count"), c.count},
        {QStringLiteral("skipped"), c.skipped},
        {QStringLiteral("first"), any ? isoTime(c.firstTime) : QJsonValue::Null},
        {QStringLiteral("last"), any ? isoTime(c.lastTime) : QJsonValue::Null},
        {QStringLiteral("min"), extreme(c.min, c.minTime)},
        {QStringLiteral("max"), extreme(c.max, c.maxTime)},
        {QStringLiteral("mean"), any ? QJsonValue(c.mean) : QJsonValue::Null},
        {QStringLiteral("std"), any ? QJsonValue(c.standardDeviation) : QJsonValue::Null},
        {QStringLiteral("limits"), QJsonObject{{QStringLiteral("upper"), orNull(c.limits.upper)},
                                               {QStringLiteral("lower"), orNull(c.limits.lower)},
                                               {QStringLiteral("source"), source}}},
        {QStringLiteral("above"), sideJson(c.above, c.limits.upper.has_value())},
        {QStringLiteral("below"), sideJson(c.below, c.limits.lower.has_value())},
        {QStringLiteral("mkt"), orNull(c.meanKineticTemperature)},
    };
}

}  // namespace

Table table(const Summary& summary, Durations durations) {
    const Catalogue& l = catalogue();
    Table t;
    // The first column holds the figure titles, followed by one column per channel.
    t.columnTitles << l.LANG_0225();
    for (const Channel& c : summary.channels) t.columnTitles << c.title;

    // Figures of a channel without points are left empty.
    const auto counted = [](const auto& cell) {
        return [cell](const Channel& c) { return c.count > 0 ? cell(c) : QString(); };
    };
    const auto number = [](double value, const Channel& c) {
        return NumberFormat::format(value, c.digitFormat);
    };
    const auto finer = [](double value, const Channel& c) {
        return NumberFormat::format(value, finerFormat(c.digitFormat));
    };
    std::vector<QStringList>& rows = t.rows;
    rows.push_back(row(l.INFOMATION_REC_POINT(), summary,
                       [](const Channel& c) { return QString::number(c.count); }));
    // The skipped row appears only when some channel skipped points, and then it shows the count
    // for every channel, zeros included.
    if (anySkipped(summary))
        rows.push_back(row(l.LANG_0256(), summary,
                           [](const Channel& c) { return QString::number(c.skipped); }));
    rows.push_back(row(l.LANG_0226(), summary,
                       counted([](const Channel& c) { return timeText(c.firstTime); })));
    rows.push_back(row(l.LANG_0227(), summary,
                       counted([](const Channel& c) { return timeText(c.lastTime); })));
    rows.push_back(
        row(l.LANG_0228(), summary, counted([&](const Channel& c) { return number(c.min, c); })));
    rows.push_back(
        row(l.LANG_0229(), summary, counted([](const Channel& c) { return timeText(c.minTime); })));
    rows.push_back(
        row(l.LANG_0230(), summary, counted([&](const Channel& c) { return number(c.max, c); })));
    rows.push_back(
        row(l.LANG_0231(), summary, counted([](const Channel& c) { return timeText(c.maxTime); })));
    rows.push_back(
        row(l.LANG_0232(), summary, counted([&](const Channel& c) { return finer(c.mean, c); })));
    rows.push_back(row(l.LANG_0233(), summary,
                       counted([&](const Channel& c) { return finer(c.standardDeviation, c); })));
    // Index of the first row of each limit block: with no skipped row, nine rows come before, so
    // upperLimitRow is 9 and lowerLimitRow is 16, since each side adds seven rows.
    t.upperLimitRow = static_cast<int>(rows.size());
    addSide(rows, summary, true, durations);
    t.lowerLimitRow = static_cast<int>(rows.size());
    addSide(rows, summary, false, durations);
    // The MKT and ΔH/R rows appear only when some channel has an MKT; the marker MKT row also
    // needs a channel with a marker MKT.
    if (anyKineticTemperature(summary)) {
        rows.push_back(row(l.LANG_0242(), summary, [&](const Channel& c) {
            return c.meanKineticTemperature ? finer(*c.meanKineticTemperature, c) : QString();
        }));
        if (anyMarkerKineticTemperature(summary))
            rows.push_back(row(l.LANG_0270(), summary, [&](const Channel& c) {
                return c.markerKineticTemperature ? finer(*c.markerKineticTemperature, c)
                                                  : QString();
            }));
        rows.push_back(row(l.LANG_0243(), summary, [&](const Channel& c) {
            // ΔH/R is one figure for the whole summary, repeated under each channel that has an
            // MKT.
            return c.meanKineticTemperature ? secondsText(summary.deltaHOverR) : QString();
        }));
    }
    return t;
}

QStringList csvLines(const DataSet& data, const Summary& summary) {
    const Catalogue& l = catalogue();
    QStringList lines;
    lines << CsvText::line({data.dataWindowCaption()});
    // The interval and ΔH/R come first as lines of their own, ahead of the table.
    lines << CsvText::line({l.LANG_0244(), secondsText(summary.intervalSeconds)});
    lines << CsvText::line({l.LANG_0243(), secondsText(summary.deltaHOverR)});
    const Table t = table(summary, Durations::Seconds);
    lines << CsvText::line(t.columnTitles);
    // ΔH/R has its line above.
    for (const QStringList& r : t.rows)
        if (r.first() != l.LANG_0243()) lines << CsvText::line(r);
    return lines;
}

QStringList printLines(const Summary& summary) {
    const Table t = table(summary, Durations::Text);
    QStringList lines;
    // Column 0 holds the titles, so c starts at 1. Each channel becomes a blank line, then its
    // title, then one title-and-value line per figure it fills.
    for (qsizetype c = 1; c < t.columnTitles.size(); ++c) {
        lines << QString() << t.columnTitles.at(c);
        for (const QStringList& r : t.rows)
            if (!r.at(c).isEmpty()) lines << r.first() + QStringLiteral("  ") + r.at(c);
    }
    return lines;
}

QByteArray json(const DataSet& data, const Summary& summary) {
    QJsonArray channels;
    for (const Channel& c : summary.channels) channels.append(channelJson(c));
    const QJsonObject document{
        {QStringLiteral("caption"), data.dataWindowCaption()},
        {QStringLiteral("points"), summary.points},
        {QStringLiteral("interval_s"),
         summary.intervalSeconds > 0 ? QJsonValue(summary.intervalSeconds) : QJsonValue::Null},
        {QStringLiteral("dh_r_K"), summary.deltaHOverR},
        {QStringLiteral("channels"), channels},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

}  // namespace SummaryReport
