#include "data/DataSet.h"

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "data/LoggerStatus.h"

DataSet::DataSet()
    : HardStatus(std::make_shared<LoggerStatus>()),
      RecDate(std::make_shared<Series>()),
      DataType(std::make_shared<Series>()) {
    RecDate->SUB_DATA_KIND.setValue_(1);
    DataType->SUB_DATA_KIND.setValue_(2);
}

DataSet::~DataSet() = default;

std::shared_ptr<Series> DataSet::DataValue(int channel) const {
    if (channel < 1 || channel > DataValueCount()) return nullptr;
    return channels_[static_cast<std::size_t>(channel - 1)];
}

void DataSet::DataValueAdd(std::shared_ptr<Series> channel) {
    channels_.push_back(std::move(channel));
}

bool DataSet::DataAdd(const DataSet& other) {
    // Checked first so that a short set never leaves the series uneven.
    if (other.DataValueCount() < DataValueCount()) return false;
    for (int i = 1; i <= DataValueCount(); ++i) {
        if (!other.DataValue(i) || !DataValue(i)) return false;
    }
    RecDate->AddAllData(*other.RecDate);
    DataType->AddAllData(*other.DataType);
    for (int i = 1; i <= DataValueCount(); ++i) DataValue(i)->AddAllData(*other.DataValue(i));
    emit DataAdded(other);
    return true;
}

QString DataSet::INFOMATION_REC_HEAD_DATE() const {
    return DateTimeSerial::Format(RecDate->BaseMinValue().toDouble(), Langage().LANG_0025());
}

QString DataSet::INFOMATION_REC_END_DATE() const {
    return DateTimeSerial::Format(RecDate->BaseMaxValue().toDouble(), Langage().LANG_0025());
}

QString DataSet::INFOMATION_REC_POINT() const {
    return QString::number(size()) + Langage().Lang_POINT();
}

void DataSet::setDataFormType(int type) {
    dataFormType_ = type;
    if (type == 0 || type == 1) FileSaveFlag = false;
    if (type == 2) FileSaveFlag = true;
}

QString DataSet::GetDataFormName() const {
    const Catalogue& l = Langage();
    switch (dataFormType_) {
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

QString DataSet::GetDataFormCaption() const {
    const Catalogue& l = Langage();
    const QString caption = GetDataFormName() + QStringLiteral(" - ");
    switch (dataFormType_) {
        case 0:
        case 1:
            return caption + l.INFOMATION_RECOGNITION_NAME() + u':' +
                   HardStatus->INFOMATION_RECOGNITION_NAME() + u' ' + l.INFOMATION_REC_HEAD_DATE() +
                   u':' + INFOMATION_REC_HEAD_DATE();
        case 2:
            return caption + u'"' + HardStatus->remark + u'"';
        default:
            return caption;
    }
}

QString DataSet::Reference(int index) const {
    QString text;
    for (const auto& channel : channels_) {
        if (channel->Alarm(index)) text += channel->SUB_DATA_KIND.Title_() + u' ';
    }
    if (!text.isEmpty()) text.prepend(QStringLiteral("ｱﾗｰﾑ  "));
    return text;
}

void DataSet::ChannelToFahrenheit() {
    for (const auto& channel : channels_) channel->ChannelToFahrenheit();
}
