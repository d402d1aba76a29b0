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
    std::shared_ptr<LoggerStatus> HardStatus;
    // True when the set needs no saving (saved already, or read from a file).
    bool FileSaveFlag = false;
    std::shared_ptr<Series> RecDate;   // kind 1, date-times
    std::shared_ptr<Series> DataType;  // kind 2, 1 marks a recording's first point

    // Null for a channel number outside 1 … DataValueCount.
    std::shared_ptr<Series> DataValue(int channel) const;
    int DataValueCount() const { return static_cast<int>(channels_.size()); }
    void DataValueAdd(std::shared_ptr<Series> channel);
    int size() const { return RecDate->size(); }

    // Appends the points of `other` (which has at least as many channels) and
    // then raises DataAdded. A set with fewer channels is refused whole and
    // nothing changes; returns whether the points went in.
    bool DataAdd(const DataSet& other);

    QString INFOMATION_REC_HEAD_DATE() const;
    QString INFOMATION_REC_END_DATE() const;
    QString INFOMATION_REC_POINT() const;

    // 0 downloaded data, 1 real-time data, 2 file data.
    int DataFormType() const { return dataFormType_; }
    // Types 0 and 1 need saving, type 2 does not; other values leave
    // FileSaveFlag alone.
    void setDataFormType(int type);
    QString GetDataFormName() const;
    QString GetDataFormCaption() const;
    bool RealTimeEnabled() const { return dataFormType_ == 1; }
    bool InitDispChangeEnable() const { return dataFormType_ == 0 || dataFormType_ == 2; }
    bool InitFileSave() const { return dataFormType_ == 0; }

    // "ｱﾗｰﾑ  " and the titles of the channels in alarm at the point, each
    // followed by a blank; empty when none is.
    QString Reference(int index) const;

    // Every Celsius channel to Fahrenheit.
    void ChannelToFahrenheit();

  signals:
    // Raised once per DataAdd, after the points are in; delivered before
    // DataAdd returns.
    void DataAdded(const DataSet& added);

  private:
    std::vector<std::shared_ptr<Series>> channels_;
    int dataFormType_ = 0;
};
