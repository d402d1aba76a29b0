#pragma once

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class DataSet;

// What a data set's points come to, channel by channel: extent, extremes,
// mean and spread, the time spent beyond limits, and for temperatures the
// mean kinetic temperature. Values are the channels' converted values, as
// the list and the graph show them; times are day counts since 1899-12-30.
namespace DataSummary {

// ΔH/R of the usual activation energy, 83.144 kJ/mol, in kelvin.
inline constexpr double DEFAULT_DELTA_H_OVER_R = 10000;

// Limits in the unit the channel's values are shown in. A value equal to a
// limit is inside it.
struct Limits {
    std::optional<double> upper;
    std::optional<double> lower;
    bool any() const { return upper || lower; }
    friend bool operator==(const Limits&, const Limits&) = default;
};

// A maximal run of points strictly beyond one limit, not broken by a gap in
// the time stamps or by the start of another recording.
struct Excursion {
    int firstPoint = 0;
    int lastPoint = 0;
    int points = 0;
    // The first point's time, and the time the run was over: its last
    // point's time plus one recorded interval.
    double start = 0;
    double end = 0;
    // points × the recorded interval.
    double seconds = 0;
    // The highest value of a run above the upper limit, the lowest of one
    // below the lower.
    double extreme = 0;
};

// Every excursion beyond one limit.
struct LimitSide {
    int count = 0;
    // The excursions' time together.
    double seconds = 0;
    // The first of the longest (most points); nothing when count is 0.
    std::optional<Excursion> longest;
};

struct Channel {
    // From 1, as in the data set.
    int channel = 0;
    QString title;
    QString unit;
    // "0.00", … as the channel shows its values.
    QString digitFormat;
    // The points every figure is taken from, and those left out: missing
    // points and values that are not a finite number.
    int count = 0;
    int skipped = 0;
    double firstTime = 0;
    double lastTime = 0;
    // The first point of the lowest and of the highest value.
    double min = 0;
    double minTime = 0;
    double max = 0;
    double maxTime = 0;
    double mean = 0;
    // Of the population: divided by the number of points.
    double standardDeviation = 0;
    // The limits the excursions were counted against, and where they came
    // from: typed by the user, or the logger's alarm limits.
    Limits limits;
    bool loggerLimits = false;
    LimitSide above;
    LimitSide below;
    // Temperature channels only, in the channel's unit.
    std::optional<double> meanKineticTemperature;
    // The same over the points between the graph's markers, where
    // Options::markerPoints gives them.
    std::optional<double> markerKineticTemperature;
    bool isTemperature = false;
};

struct Options {
    // Limits the user typed, by channel; a channel given here uses these
    // instead of the logger's alarm limits, even when both are empty.
    std::map<int, Limits> limits;
    double deltaHOverR = DEFAULT_DELTA_H_OVER_R;
    // The points to sum up, both included; 0 for the first and the last.
    int firstPoint = 0;
    int lastPoint = 0;
    // The points at the graph's two markers, both included: the mean kinetic
    // temperature between them is taken too.
    std::optional<std::pair<int, int>> markerPoints;
};

struct Summary {
    int points = 0;
    // The recorded interval in seconds: the logger's setting the set carries,
    // or else the most common step between its time stamps; 0 when neither
    // is known (excursions then have no time).
    double intervalSeconds = 0;
    // The ΔH/R the mean kinetic temperatures were taken with, in kelvin.
    double deltaHOverR = DEFAULT_DELTA_H_OVER_R;
    std::vector<Channel> channels;
};

// The logger's alarm limits as they apply to a data set's channels: a
// downloaded set's limits that are on, on the channel each belongs to, in
// that channel's unit.
std::map<int, Limits> loggerLimits(const DataSet& data);

// The first channel (from 1) that gives a mean kinetic temperature: a
// temperature in °C or °F; 0 when the set has none.
int firstTemperatureChannel(const DataSet& data);

// The recorded interval of a data set, in seconds, as Summary gives it.
double recordedIntervalSeconds(const DataSet& data);

Summary summarise(const DataSet& data, const Options& options = {});

// Mean kinetic temperature of `count` temperatures in °C (°F when
// `fahrenheit`), in the same unit; nothing for no point or a temperature at
// or below absolute zero.
std::optional<double> meanKineticTemperature(const double* values, int count,
                                             double deltaHOverR = DEFAULT_DELTA_H_OVER_R,
                                             bool fahrenheit = false);

}  // namespace DataSummary
