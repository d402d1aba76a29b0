#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "data/Series.h"

class LoggerStatus;

// A data set: time stamps, point marks and one series per measured channel,
// all of the same length, with the status of the logger it came from. Series
// are shared by reference; channels are numbered from 1.
class DataSet : public QObject {
    Q_OBJECT

  public:
    DataSet();
    ~DataSet() override;

    // Never null; builders replace it with a copy of the logger's status.
    std::shared_ptr<LoggerStatus> hardStatus;
    // True when the set needs no saving (saved already, or read from a file).
    bool fileSaveFlag = false;
    std::shared_ptr<Series> recDate;   // kind 1, date-times
    std::shared_ptr<Series> dataType;  // kind 2, 1 marks a recording's first point

    // Null for a channel number outside 1 … dataValueCount.
    std::shared_ptr<Series> dataValue(int channel) const;
    int dataValueCount() const { return static_cast<int>(channels_.size()); }
    void dataValueAdd(std::shared_ptr<Series> channel);
    int size() const { return recDate->size(); }

    // Appends the points of `other` (which has at least as many channels) and
    // then raises dataAdded. A set with fewer channels is refused whole and
    // nothing changes; returns whether the points went in.
    bool appendData(const DataSet& other);

    QString firstTimeText() const;
    QString lastTimeText() const;
    QString recordedPointsText() const;

    // 0 downloaded data, 1 real-time data, 2 file data.
    int dataWindowType() const { return dataWindowType_; }
    // Types 0 and 1 need saving, type 2 does not; other values leave
    // fileSaveFlag alone.
    void setDataWindowType(int type);
    QString dataWindowName() const;
    QString dataWindowCaption() const;
    bool realTimeEnabled() const { return dataWindowType_ == 1; }
    bool initDispChangeEnable() const { return dataWindowType_ == 0 || dataWindowType_ == 2; }
    bool initFileSave() const { return dataWindowType_ == 0; }

    // "ｱﾗｰﾑ  " and the titles of the channels in alarm at the point, each
    // followed by a blank; empty when none is.
    QString reference(int index) const;

    // Every Celsius channel to Fahrenheit.
    void channelToFahrenheit();

  signals:
    // Raised once per appendData, after the points are in; delivered before
    // appendData returns.
    void dataAdded(const DataSet& added);

  private:
    std::vector<std::shared_ptr<Series>> channels_;
    int dataWindowType_ = 0;
};
