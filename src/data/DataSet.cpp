/*
 * Keeps a data set's series, all shared by pointer. The constructor gives the time-stamp and mark
 * series their kinds; channels are added in order and looked up from 1. appendData grows every
 * series together and then signals dataAdded, so listeners see the set already extended. The
 * window type sets whether the set needs saving, and picks the window's name and caption from the
 * catalogue's texts and the logger's status.
 */
#include "data/DataSet.h"

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "data/LoggerStatus.h"

DataSet::DataSet()
    : hardStatus(std::make_shared<LoggerStatus>()),
      recDate(std::make_shared<Series>()),
      dataType(std::make_shared<Series>()) {
    // Without these codes both series would keep kind 0, a plain point number.
    recDate->kind.setCode(1);
    dataType->kind.setCode(2);
}

DataSet::~DataSet() = default;

std::shared_ptr<Series> DataSet::dataValue(int channel) const {
    if (channel < 1 || channel > dataValueCount()) return nullptr;
    return channels_[static_cast<std::size_t>(channel - 1)];
}

void DataSet::dataValueAdd(std::shared_ptr<Series> channel) {
    channels_.push_back(std::move(channel));
}

bool DataSet::appendData(const DataSet& other) {
    // Checked first so that a short set never leaves the series uneven.
    if (other.dataValueCount() < dataValueCount()) return false;
    // Every series is checked before any grows, so a null channel also leaves the set unchanged.
    // Channels of `other` beyond this set's count are not appended.
    for (int i = 1; i <= dataValueCount(); ++i) {
        if (!other.dataValue(i) || !dataValue(i)) return false;
    }
    recDate->addAllData(*other.recDate);
    dataType->addAllData(*other.dataType);
    for (int i = 1; i <= dataValueCount(); ++i) dataValue(i)->addAllData(*other.dataValue(i));
    emit dataAdded(other);
    return true;
}

QString DataSet::firstTimeText() const {
    return DateTimeSerial::format(recDate->baseMinValue().toDouble(), catalogue().LANG_0025());
}

QString DataSet::lastTimeText() const {
    return DateTimeSerial::format(recDate->baseMaxValue().toDouble(), catalogue().LANG_0025());
}

QString DataSet::recordedPointsText() const {
    return QString::number(size()) + catalogue().Lang_POINT();
}

void DataSet::setDataWindowType(int type) {
    dataWindowType_ = type;
    if (type == 0 || type == 1) fileSaveFlag = false;
    if (type == 2) fileSaveFlag = true;
}

QString DataSet::dataWindowName() const {
    const Catalogue& l = catalogue();
    switch (dataWindowType_) {
        case 0:
            return l.Lang_TYPE_LOG();
        case 1:
            return l.Lang_TYPE_REALTIME();
        case 2:
            return l.Lang_TYPE_FILE();
        default:
            return QString();
    }
}

QString DataSet::dataWindowCaption() const {
    const Catalogue& l = catalogue();
    const QString caption = dataWindowName() + QStringLiteral(" - ");
    switch (dataWindowType_) {
        case 0:
        case 1:
            // Downloaded and real-time windows name the logger and the first time stamp. File
            // windows show the status remark in quotes.
            return caption + l.INFOMATION_RECOGNITION_NAME() + u':' + hardStatus->loggerNameText() +
                   u' ' + l.INFOMATION_REC_HEAD_DATE() + u':' + firstTimeText();
        case 2:
            return caption + u'"' + hardStatus->remark + u'"';
        default:
            return caption;
    }
}

QString DataSet::reference(int index) const {
    QString text;
    for (const auto& channel : channels_) {
        // Titles follow in channel order, each with a trailing blank. The prefix is added only
        // when some channel is in alarm.
        if (channel->alarm(index)) text += channel->kind.title() + u' ';
    }
    if (!text.isEmpty()) text.prepend(QStringLiteral("ｱﾗｰﾑ  "));
    return text;
}

void DataSet::channelToFahrenheit() {
    for (const auto& channel : channels_) channel->channelToFahrenheit();
}
