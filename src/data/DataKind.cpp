#include "data/DataKind.h"

#include <QStringList>

#include "catalogue/Catalogue.h"
#include "data/Constant.h"

namespace {

using CatalogueText = QString (Catalogue::*)() const;

enum class ConversionSection { None, Voltage, Current };

// Every kind with a meaning of its own. A code not listed (4 … 10, 19, 100
// and any other) is a measured value without name or unit, shown when a data
// window opens and without a stored conversion.
struct KindRow {
    int code;
    CatalogueText name;  // none: no name
    CatalogueText unit;  // none: no unit
    bool measured;
    bool initDisp;
    ConversionSection section;
};

using L = Catalogue;
using S = ConversionSection;

// clang-format off
constexpr KindRow kKinds[] = {
    {0,  &L::Lang_REC_NUMBER_NAME,          nullptr,                          false, true,  S::None},
    {1,  &L::Lang_REC_DATE_NAME,            nullptr,                          false, true,  S::None},
    {2,  nullptr,                           nullptr,                          false, true,  S::None},
    {3,  &L::Lang_REMARKS_NAME,             nullptr,                          false, true,  S::None},
    {11, &L::Lang_TEMP_NAME,                &L::Lang_TEMP_C_UNIT,             true,  true,  S::None},
    {12, &L::Lang_TEMP_NAME,                &L::Lang_TEMP_F_UNIT,             true,  true,  S::None},
    {13, &L::Lang_HUMI_NAME,                &L::Lang_HUMI_UNIT,               true,  true,  S::None},
    {14, &L::Lang_DEW_POINT_NAME,           &L::Lang_TEMP_C_UNIT,             true,  false, S::None},
    {15, &L::Lang_DEW_POINT_NAME,           &L::Lang_TEMP_F_UNIT,             true,  false, S::None},
    {16, &L::Lang_VOLTAGE_VOLT_NAME,        &L::Lang_VOLTAGE_VOLT_UNIT,       true,  true,  S::Voltage},
    {17, &L::Lang_CURRENT_MILLIAMPERE_NAME, &L::Lang_CURRENT_MILLIAMPERE_UNIT, true, true,  S::Current},
    {18, &L::Lang_VOLTAGE_VOLT_NAME,        &L::Lang_VOLTAGE_VOLT_UNIT,       true,  true,  S::Voltage},
    {20, nullptr,                           nullptr,                          false, true,  S::None},
};
// clang-format on

constexpr KindRow kOtherKind = {-1, nullptr, nullptr, true, true, S::None};

const KindRow& KindOf(int code) {
    for (const KindRow& row : kKinds)
        if (row.code == code) return row;
    return kOtherKind;
}

QString Text(CatalogueText text) {
    return text ? (Langage().*text)() : QString();
}

QString TitleOf(const QString& name, const QString& unit) {
    if (unit.isEmpty()) return name;
    return name + u'[' + unit + u']';
}

// TitleOf(name, unit) == title, without building the title: a file's header
// is matched against every kind, column by column.
bool IsTitleOf(QStringView title, QStringView name, QStringView unit) {
    if (unit.isEmpty()) return title == name;
    return title.size() == name.size() + unit.size() + 2 && title.startsWith(name) &&
           title[name.size()] == u'[' && title.sliced(name.size() + 1, unit.size()) == unit &&
           title.back() == u']';
}

}  // namespace

bool DataKind::IsMeasuredCode(int code) {
    return KindOf(code).measured;
}

QString DataKind::KindName(int code) {
    return Text(KindOf(code).name);
}

QString DataKind::KindUnit(int code) {
    return Text(KindOf(code).unit);
}

QString DataKind::VoltageSection() {
    return Langage().LanguageName() + QStringLiteral(" VoltageVolt_015");
}

QString DataKind::CurrentSection() {
    return Langage().LanguageName() + QStringLiteral(" CurrentMilliAmpere_015");
}

QString DataKind::SectionOf(int code) {
    switch (KindOf(code).section) {
        case ConversionSection::Voltage:
            return VoltageSection();
        case ConversionSection::Current:
            return CurrentSection();
        case ConversionSection::None:
            break;
    }
    return QString();
}

void DataKind::setValue_(int code) {
    value__ = code;
    const QString section = SectionOf(code);
    if (!section.isEmpty()) {
        // Defaults come from the kind as it is now, before its conversion is
        // replaced; on a fresh kind that is the kind's own name, unit and range.
        ScalingRange side;
        side.Name = name_();
        side.Unit = Unit_();
        side.Top = ValueMax();
        side.Bottom = ValueMin();
        ChannelScaling scaling;
        scaling.SetData(side, side, false);
        scaling.Open_(section);
        ScalingValue = std::move(scaling);
    } else if (code == 100) {
        ScalingValue = ChannelScaling();
    } else {
        ScalingValue.reset();
    }
}

QString DataKind::name_() const {
    if (ScalingValue && (value__ == 100 || ScalingValue->Enabled))
        return ScalingValue->SCALING.Name;
    return KindName(value__);
}

QString DataKind::Unit_() const {
    if (ScalingValue && (value__ == 100 || ScalingValue->Enabled))
        return ScalingValue->SCALING.Unit;
    return KindUnit(value__);
}

QString DataKind::Title_() const {
    return TitleOf(name_(), Unit_());
}

int DataKind::CodeOfTitle(const QString& title) {
    // The rows run in the order of their codes.
    for (const KindRow& row : kKinds) {
        const QString name = Text(row.name);
        const QString unit = Text(row.unit);
        if ((!name.isEmpty() || !unit.isEmpty()) && IsTitleOf(title, name, unit)) return row.code;
    }
    return 100;
}

void DataKind::setTitle_(const QString& title) {
    const int code = Converted ? 100 : CodeOfTitle(title);
    setValue_(code);
    if (code != 100) return;
    QString name = title;
    QString unit;
    if (title.contains(u'[')) {
        QString t = title.trimmed();
        t.remove(u']');
        const QStringList pieces = t.split(u'[');
        name = pieces.value(0);
        unit = pieces.value(1);
    }
    ScalingValue->SCALING.Name = name;
    ScalingValue->SCALING.Unit = unit;
}

bool DataKind::InitDispFlag() const {
    return KindOf(value__).initDisp;
}

bool DataKind::ScalingChangeEnabled() const {
    return ScalingValue.has_value() && (value__ == 16 || value__ == 17 || value__ == 18);
}

double DataKind::ValueMax() const {
    if (ScalingValue && (ScalingValue->Enabled || value__ == 100)) return ScalingValue->ValueMax();
    return Constant::KindValueMax(value__).value_or(0);
}

double DataKind::ValueMin() const {
    if (ScalingValue && (ScalingValue->Enabled || value__ == 100)) return ScalingValue->ValueMin();
    return Constant::KindValueMin(value__).value_or(0);
}

bool DataKind::ScalingValueSave_() const {
    const QString section = SectionOf(value__);
    if (section.isEmpty() || !ScalingValue) return true;
    return ScalingValue->Save_(section);
}
