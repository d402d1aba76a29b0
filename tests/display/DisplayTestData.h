/*
 * Builds in-memory DataSet objects for the display tests. make adds one Series per kind code, then
 * for each point appends a date, a type flag and one value per channel. It then attaches a fixed
 * logger status and sets the window type. threeChannels is the usual three-channel set, and
 * start() gives its first time.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"

// Data sets for the display tests: channels of the given kinds, one point
// every `step` days from `start`, values from `value(channel, point)`.
struct DisplayTestData {
    // Points are numbered from 1, so point j falls at start + (j - 1) * step. With a step of
    // ONE_SECOND, point 3 is two seconds in.
    static std::shared_ptr<DataSet> make(std::initializer_list<int> kinds, int points, double start,
                                         double step,
                                         const std::function<double(int channel, int point)>& value,
                                         int type = 0) {
        auto data = std::make_shared<DataSet>();
        for (const int kind : kinds) {
            auto channel = std::make_shared<Series>();
            channel->kind.setCode(kind);
            data->dataValueAdd(channel);
        }
        for (int j = 1; j <= points; ++j) {
            data->recDate->addOneData(CellValue::fromDate(start + (j - 1) * step));
            // Only the first point carries a type of 1, and every later point carries 0.
            data->dataType->addOneData(j == 1 ? 1 : 0);
            // Channels are numbered from 1 in the data set, matching the channel argument passed
            // to `value`.
            for (int c = 1; c <= data->dataValueCount(); ++c)
                data->dataValue(c)->addOneData(value(c, j));
        }
        // Every set gets the same status (name, one-second interval, firmware 1.02), which the
        // panel tests read back.
        LoggerStatus status;
        status.model.setModel(3);
        status.loggerName = QStringLiteral("AB12");
        status.interval = 1;
        status.intervalUnit = IntervalUnit::Seconds;
        status.firmwareVersion = 1.02;
        data->hardStatus = std::make_shared<LoggerStatus>(status);
        data->setDataWindowType(type);
        return data;
    }

    // Temperature, humidity and dew point of a temperature/humidity logger,
    // one point a second from 2024-05-01 10:00.
    static std::shared_ptr<DataSet> threeChannels(int points, int type = 0) {
        // Channel c's value at point j is 10c + (j mod 100) × 0.05. For example, channel 2 at
        // point 105 gives 20 + 5 × 0.05 = 20.25.
        return make(
            {11, 13, 11}, points, start(), DateTimeSerial::ONE_SECOND,
            [](int c, int j) { return 10.0 * c + (j % 100) * 0.05; }, type);
    }

    static double start() {
        return DateTimeSerial::dateSerial(2024, 5, 1) + DateTimeSerial::timeSerial(10, 0, 0);
    }
};
