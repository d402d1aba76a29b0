#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Job 13: the logger's present values, read once per poll of a real-time
// measurement. The port stays open from one poll to the next, with the
// settings of the status read before the measurement. Each answer becomes a
// data set of one point, stamped with the time the controller scheduled the
// poll for, and goes to the controller while its measurement runs.
namespace RealTimeRead {

// Builder of `Job::RealTime`: "31", and "32" for a model that records two readings.
void addRealTimeCommands();
// Completion of `Job::RealTime`: the point for the running measurement, or word that
// its answer cannot be read as one.
void realTimeReadFinished();

// The hexadecimal number that follows `code` and a blank in `response`, up
// to the next blank or carriage return; unset when there is none or it is
// not a hexadecimal number of at most eight digits.
std::optional<std::int32_t> parseHexValue(const QString& response, const QString& code);

}  // namespace RealTimeRead
