#include "data/DataSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "core/ApplicationStatus.h"
#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/Series.h"

namespace DataSummary {

namespace {

// Points read at a time: the chunk's values, times and run breaks stay in the
// first level cache while every figure of a channel is taken from them.
constexpr int kChunk = 4096;
constexpr double kZeroCelsius = 273.15;

bool isTemperatureCode(int code) {
    return code == 11 || code == 12;
}

// Days to seconds, to the millisecond: a minute interval is 60 s, not the
// 60.0000000001 its day count gives.
double toSeconds(double days) {
    return std::round(days / DateTimeSerial::ONE_SECOND * 1000) / 1000;
}

// A recording's first point, whatever came before it, starts a new run.
bool startsRecording(double mark) {
    return mark == 1 || mark == 2;
}

// 2^(j/32), j = 0 … 31.
struct PowersOfTwo {
    double value[32];
    PowersOfTwo() {
        for (int j = 0; j < 32; ++j) value[j] = std::exp2(j / 32.0);
    }
};

// Σ exp(xᵢ − peak) for xᵢ ≤ peak, each term to a few units in the last
// place: x = (32m + j)·ln 2/32 + r with |r| ≤ ln 2/64, so exp(x) =
// 2^m · 2^(j/32) · exp(r), exp(r) by its Taylor series to r⁵/5! (off by less
// than 3e-15). Without the library's branches and calls the loop runs at the
// speed of its arithmetic: half a million terms in about a millisecond.
double sumOfExp(const double* terms, int count, double peak) {
    static const PowersOfTwo powers;
    constexpr double kScale = 32 / 0.6931471805599453;
    constexpr double kStepHi = 0.6931471803691238 / 32;
    constexpr double kStepLo = 1.9082149292705877e-10 / 32;
    // Adding and taking away 1.5·2^52 rounds to a whole number, to nearest.
    constexpr double kRound = 0x1.8p52;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        // Terms below e^−700 are nothing beside the peak's, which is 1; the
        // bound keeps 2^m a normal number.
        const double x = std::max(terms[i] - peak, -700.0);
        const double k = (x * kScale + kRound) - kRound;
        const double r = (x - k * kStepHi) - k * kStepLo;
        const auto whole = static_cast<std::int64_t>(k);
        const double p = 1 + r * (1 + r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120)))));
        // An arithmetic shift floors: m = ⌊k/32⌋, j = k − 32m.
        const auto bits = static_cast<std::uint64_t>((whole >> 5) + 1023) << 52;
        double scale;
        std::memcpy(&scale, &bits, sizeof scale);
        sum += p * powers.value[whole & 31] * scale;
    }
    return sum;
}

// Σ exp(aᵢ) held as exp(peak)·sum: no term overflows, and the largest terms,
// which decide the result, keep their precision.
class LogSumExp {
  public:
    void add(const double* terms, int count) {
        if (count <= 0) return;
        const double top = *std::max_element(terms, terms + count);
        if (top > peak_) {
            sum_ *= std::exp(peak_ - top);
            peak_ = top;
        }
        sum_ += sumOfExp(terms, count, peak_);
    }
    double log() const { return peak_ + std::log(sum_); }

  private:
    double peak_ = -std::numeric_limits<double>::infinity();
    double sum_ = 0;
};

// The mean kinetic temperature of temperatures fed a chunk at a time.
class KineticMean {
  public:
    KineticMean(double deltaHOverR, bool fahrenheit)
        : deltaHOverR_(deltaHOverR), fahrenheit_(fahrenheit) {}

    // −ΔH/(R·T) of a temperature in the channel's unit; false for one at or
    // below absolute zero, which makes the whole figure meaningless.
    bool term(double value, double& term) {
        const double kelvin = toKelvin(value);
        term = -deltaHOverR_ / kelvin;
        if (kelvin > 0) return true;
        below_ = true;
        return false;
    }
    // The terms of a chunk's `count` temperatures.
    void add(const double* terms, int count) {
        if (!below_) terms_.add(terms, count);
        count_ += count;
    }

    // Values that are not numbers are no temperature and are left out.
    void addValues(const double* values, int count) {
        double terms[kChunk];
        while (count > 0) {
            const int n = std::min(count, kChunk);
            int used = 0;
            for (int k = 0; k < n; ++k)
                if (std::isfinite(values[k])) term(values[k], terms[used++]);
            add(terms, used);
            values += n;
            count -= n;
        }
    }

    std::optional<double> result() const {
        if (count_ == 0 || below_ || !(deltaHOverR_ > 0) || !std::isfinite(deltaHOverR_))
            return std::nullopt;
        const double meanLog = terms_.log() - std::log(static_cast<double>(count_));
        const double kelvin = deltaHOverR_ / -meanLog;
        if (!std::isfinite(kelvin)) return std::nullopt;
        return fromKelvin(kelvin);
    }

  private:
    double toKelvin(double v) const {
        return (fahrenheit_ ? ApplicationStatus::fahrenheitToCelsius(v) : v) + kZeroCelsius;
    }
    double fromKelvin(double kelvin) const {
        const double celsius = kelvin - kZeroCelsius;
        return fahrenheit_ ? ApplicationStatus::celsiusToFahrenheit(celsius) : celsius;
    }

    double deltaHOverR_;
    bool fahrenheit_;
    LogSumExp terms_;
    long long count_ = 0;
    bool below_ = false;
};

// The runs of points beyond one limit.
class Runs {
  public:
    Runs(double limit, bool upper) : limit_(limit), upper_(upper) {}

    // `breaks`: the point starts a recording or follows a gap in the time
    // stamps, so no run goes on through it.
    void step(int index, double time, double value, bool breaks) {
        const bool beyond = upper_ ? value > limit_ : value < limit_;
        if (points_ > 0 && (breaks || !beyond)) close();
        if (!beyond) return;
        if (points_ == 0) {
            run_.firstPoint = index;
            run_.start = time;
            run_.extreme = value;
        } else if (upper_ ? value > run_.extreme : value < run_.extreme) {
            run_.extreme = value;
        }
        ++points_;
        runEnd_ = time;
    }

    // A point that is no number ends a run, as a point inside does.
    void skip() { close(); }

    LimitSide finish(double intervalSeconds) {
        close();
        LimitSide side;
        side.count = count_;
        side.seconds = static_cast<double>(total_) * intervalSeconds;
        if (longest_.points > 0) {
            longest_.seconds = longest_.points * intervalSeconds;
            longest_.end = longestEnd_ + intervalSeconds * DateTimeSerial::ONE_SECOND;
            side.longest = longest_;
        }
        return side;
    }

  private:
    void close() {
        if (points_ == 0) return;
        ++count_;
        total_ += points_;
        // Ties keep the first.
        if (points_ > longest_.points) {
            longest_ = run_;
            longest_.points = points_;
            longest_.lastPoint = run_.firstPoint + points_ - 1;
            longestEnd_ = runEnd_;
        }
        points_ = 0;
    }

    double limit_;
    bool upper_;
    int points_ = 0;
    Excursion run_;
    double runEnd_ = 0;
    int count_ = 0;
    long long total_ = 0;
    Excursion longest_;
    double longestEnd_ = 0;
};

// Mean and the sum of squared deviations, merged chunk by chunk (Chan et
// al.). Within a chunk the sums are taken from the chunk's first value, so
// that they stay small beside the values and the spread keeps its digits even
// far from zero; the chunks' means then merge without that loss.
class Moments {
  public:
    // A chunk's n values as their sum and sum of squares less `shift`.
    void add(double shift, double sum, double squares, int n) {
        if (n == 0) return;
        const double chunkMean = shift + sum / n;
        const double chunkSquares = std::max(0.0, squares - sum * sum / n);
        const double total = static_cast<double>(count_ + n);
        const double delta = chunkMean - mean_;
        mean_ += delta * n / total;
        squares_ += chunkSquares + delta * delta * static_cast<double>(count_) * n / total;
        count_ += n;
    }
    long long count() const { return count_; }
    double mean() const { return mean_; }
    double populationDeviation() const {
        return count_ > 0 ? std::sqrt(std::max(0.0, squares_ / static_cast<double>(count_))) : 0;
    }

  private:
    long long count_ = 0;
    double mean_ = 0;
    double squares_ = 0;
};

// Everything taken from one channel in its single pass.
class ChannelPass {
  public:
    ChannelPass(std::shared_ptr<Series> series, Channel& channel, double deltaHOverR)
        : series_(std::move(series)), channel_(channel) {
        if (channel_.limits.upper) upper_.emplace(*channel_.limits.upper, true);
        if (channel_.limits.lower) lower_.emplace(*channel_.limits.lower, false);
        if (channel_.isTemperature) kinetic_.emplace(deltaHOverR, series_->kind.isFahrenheit());
    }

    // Points `first` … `first + count - 1` with their times and run breaks:
    // every figure in one loop over the chunk, the exponentials of the mean
    // kinetic temperature in a tight loop after it.
    void add(int first, int count, const double* times, const std::uint8_t* breaks) {
        count = std::min(count, series_->size() - first + 1);
        if (count <= 0) return;
        // The loop made once for each mix of limits and kinetic mean, so that
        // none of the three is asked about at every point.
        using Add = void (ChannelPass::*)(int, int, const double*, const std::uint8_t*);
        static constexpr Add kAdd[8] = {
            &ChannelPass::addChunk<false, false, false>, &ChannelPass::addChunk<true, false, false>,
            &ChannelPass::addChunk<false, true, false>,  &ChannelPass::addChunk<true, true, false>,
            &ChannelPass::addChunk<false, false, true>,  &ChannelPass::addChunk<true, false, true>,
            &ChannelPass::addChunk<false, true, true>,   &ChannelPass::addChunk<true, true, true>,
        };
        (this->*kAdd[(upper_ ? 1 : 0) | (lower_ ? 2 : 0) | (kinetic_ ? 4 : 0)])(first, count, times,
                                                                                breaks);
    }

    void finish(double intervalSeconds) {
        channel_.count = static_cast<int>(moments_.count());
        channel_.skipped = skipped_;
        channel_.lastTime = lastTime_;
        channel_.mean = moments_.mean();
        channel_.standardDeviation = moments_.populationDeviation();
        if (upper_) channel_.above = upper_->finish(intervalSeconds);
        if (lower_) channel_.below = lower_->finish(intervalSeconds);
        if (kinetic_) channel_.meanKineticTemperature = kinetic_->result();
    }

  private:
    template <bool Upper, bool Lower, bool Kinetic>
    void addChunk(int first, int count, const double* times, const std::uint8_t* breaks) {
        double values[kChunk];
        double terms[kChunk];
        series_->convertedNumbers(first, first + count - 1, values);
        double shift = 0;
        double sum = 0;
        double squares = 0;
        int n = 0;
        for (int k = 0; k < count; ++k) {
            const double v = values[k];
            if (!std::isfinite(v)) {
                if constexpr (Upper) upper_->skip();
                if constexpr (Lower) lower_->skip();
                ++skipped_;
                continue;
            }
            if (n == 0) shift = v;
            const double d = v - shift;
            sum += d;
            squares += d * d;
            if constexpr (Kinetic) kinetic_->term(v, terms[n]);
            ++n;
            if (!seen_) {
                seen_ = true;
                channel_.firstTime = times[k];
                channel_.min = channel_.max = v;
                channel_.minTime = channel_.maxTime = times[k];
            } else if (v < channel_.min) {
                channel_.min = v;
                channel_.minTime = times[k];
            } else if (v > channel_.max) {
                channel_.max = v;
                channel_.maxTime = times[k];
            }
            lastTime_ = times[k];
            if constexpr (Upper) upper_->step(first + k, times[k], v, breaks[k] != 0);
            if constexpr (Lower) lower_->step(first + k, times[k], v, breaks[k] != 0);
        }
        moments_.add(shift, sum, squares, n);
        if constexpr (Kinetic) kinetic_->add(terms, n);
    }

    std::shared_ptr<Series> series_;
    Channel& channel_;
    bool seen_ = false;
    int skipped_ = 0;
    double lastTime_ = 0;
    std::optional<Runs> upper_;
    std::optional<Runs> lower_;
    std::optional<KineticMean> kinetic_;
    Moments moments_;
};

// The most common step between consecutive time stamps, to the millisecond;
// steps into a new recording and steps that do not go forward are not
// counted. Ties go to the shorter step.
double commonStepSeconds(const DataSet& data) {
    const Series& times = *data.recDate;
    std::unordered_map<long long, long long> counts;
    long long run = 0;
    long long runStep = 0;
    const auto flush = [&] {
        if (run > 0) counts[runStep] += run;
        run = 0;
    };
    for (int i = 2; i <= times.size(); ++i) {
        if (data.dataType && startsRecording(data.dataType->storedNumber(i))) continue;
        const auto step = static_cast<long long>(
            std::llround((times.storedNumber(i) - times.storedNumber(i - 1)) /
                         DateTimeSerial::ONE_SECOND * 1000));
        if (step <= 0) continue;
        // Steps come in long runs of one value: the table is seldom touched.
        if (step != runStep) flush();
        runStep = step;
        ++run;
    }
    flush();
    long long best = 0;
    long long bestCount = 0;
    for (const auto& [step, count] : counts)
        if (count > bestCount || (count == bestCount && step < best)) {
            best = step;
            bestCount = count;
        }
    return static_cast<double>(best) / 1000;
}

}  // namespace

std::map<int, Limits> loggerLimits(const DataSet& data) {
    std::map<int, Limits> limits;
    // The check runs on downloaded data only; other sets carry no limit their
    // points were checked against.
    if (data.dataWindowType() != 0 || !data.hardStatus) return limits;
    const LoggerStatus& status = *data.hardStatus;
    for (const bool upper : {true, false}) {
        const int channel = status.alarmChannel(upper);
        const std::shared_ptr<Series> series = data.dataValue(channel);
        if (!series) continue;
        // The data set's values are in °F when it was built so, and the check
        // compared the limit in that unit.
        const std::optional<double> limit = status.alarmLimit(upper, series->kind.isFahrenheit());
        if (!limit) continue;
        Limits& channelLimits = limits[channel];
        (upper ? channelLimits.upper : channelLimits.lower) = series->convertedNumber(*limit);
    }
    return limits;
}

int firstTemperatureChannel(const DataSet& data) {
    for (int c = 1; c <= data.dataValueCount(); ++c)
        if (isTemperatureCode(data.dataValue(c)->kind.code())) return c;
    return 0;
}

double recordedIntervalSeconds(const DataSet& data) {
    if (data.hardStatus && data.hardStatus->interval.value_or(0) > 0)
        return toSeconds(data.hardStatus->intervalSerial());
    return data.recDate ? commonStepSeconds(data) : 0;
}

namespace {

// The summary of `options` without the markers, with the mean kinetic
// temperatures of the points between them.
Summary summariseWithMarkers(const DataSet& data, const Options& options) {
    Options whole = options;
    whole.markerPoints.reset();
    Summary summary = summarise(data, whole);
    Options between = whole;
    between.firstPoint = options.markerPoints->first;
    between.lastPoint = options.markerPoints->second;
    const Summary part = summarise(data, between);
    for (std::size_t c = 0; c < summary.channels.size() && c < part.channels.size(); ++c)
        summary.channels[c].markerKineticTemperature = part.channels[c].meanKineticTemperature;
    return summary;
}

}  // namespace

Summary summarise(const DataSet& data, const Options& options) {
    if (options.markerPoints) return summariseWithMarkers(data, options);
    Summary summary;
    const int size = data.recDate ? data.size() : 0;
    const int first = std::max(1, options.firstPoint);
    const int last = options.lastPoint > 0 ? std::min(size, options.lastPoint) : size;
    summary.points = std::max(0, last - first + 1);
    summary.intervalSeconds = recordedIntervalSeconds(data);
    summary.deltaHOverR = options.deltaHOverR;
    const double intervalDays = summary.intervalSeconds * DateTimeSerial::ONE_SECOND;

    const std::map<int, Limits> logger = loggerLimits(data);
    summary.channels.resize(static_cast<std::size_t>(data.dataValueCount()));
    std::vector<ChannelPass> passes;
    passes.reserve(summary.channels.size());
    for (int c = 1; c <= data.dataValueCount(); ++c) {
        const std::shared_ptr<Series> series = data.dataValue(c);
        Channel& channel = summary.channels[static_cast<std::size_t>(c - 1)];
        channel.channel = c;
        channel.title = series->kind.title();
        channel.unit = series->kind.unit();
        channel.digitFormat = series->digitFormat();
        channel.isTemperature = isTemperatureCode(series->kind.code());
        if (const auto typed = options.limits.find(c); typed != options.limits.end()) {
            channel.limits = typed->second;
        } else if (const auto set = logger.find(c); set != logger.end()) {
            channel.limits = set->second;
            channel.loggerLimits = channel.limits.any();
        }
        passes.emplace_back(series, channel, options.deltaHOverR);
    }
    if (summary.points == 0) {
        for (ChannelPass& pass : passes) pass.finish(summary.intervalSeconds);
        return summary;
    }

    double times[kChunk];
    double marks[kChunk];
    std::uint8_t breaks[kChunk];
    // Without a known interval no step counts as a gap.
    const double gap = intervalDays > 0 ? 1.5 * intervalDays : std::numeric_limits<double>::max();
    double previous = data.recDate->storedNumber(first);
    for (int from = first; from <= last; from += kChunk) {
        const int count = std::min(kChunk, last - from + 1);
        data.recDate->convertedNumbers(from, from + count - 1, times);
        if (data.dataType)
            data.dataType->convertedNumbers(from, from + count - 1, marks);
        else
            std::fill(marks, marks + count, 0.0);
        for (int k = 0; k < count; ++k) {
            breaks[k] = startsRecording(marks[k]) || times[k] - previous > gap;
            previous = times[k];
        }
        for (ChannelPass& pass : passes) pass.add(from, count, times, breaks);
    }
    for (ChannelPass& pass : passes) pass.finish(summary.intervalSeconds);
    return summary;
}

std::optional<double> meanKineticTemperature(const double* values, int count, double deltaHOverR,
                                             bool fahrenheit) {
    KineticMean mean(deltaHOverR, fahrenheit);
    if (values && count > 0) mean.addValues(values, count);
    return mean.result();
}

}  // namespace DataSummary
