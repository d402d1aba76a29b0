/*
 * Describes a channel's kind of value by numeric code, driven by one table. kKinds gives each
 * known code its catalogue name and unit, whether it is measured, whether it is shown at first and
 * which settings section holds its conversion. setCode stores the code and builds, clears or reads
 * the ChannelScaling. name, unit, title, valueMax and valueMin answer from that scaling while it
 * is enabled or the code is 100, and from the table and Constant otherwise. setTitle goes the
 * other way, matching a column title against every kind and falling back to the free code 100.
 */
#include "data/DataKind.h"

#include <QStringList>

#include "catalogue/Catalogue.h"
#include "data/Constant.h"

namespace {

using CatalogueText = QString (Catalogue::*)() const;

// Which settings section, if any, holds a kind's value conversion.
enum class ConversionSection { None, Voltage, Current };

// Every kind with a meaning of its own. A code not listed (4 … 10, 19, 100
// and any other) is a measured value without name or unit, shown when a data
// window opens and without a stored conversion.
struct KindRow {
    int code;
    CatalogueText name;  // none: no name
    CatalogueText unit;  // none: no unit
    // False for record number, date, remarks and codes 2 and 20.
    bool measured;
    // False only for the dew point kinds 14 and 15.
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

// Linear search; a code with no row gets kOtherKind, which is measured, shown at first and has no
// name, unit or section.
const KindRow& kindOf(int code) {
    for (const KindRow& row : kKinds)
        if (row.code == code) return row;
    return kOtherKind;
}

QString catalogueText(CatalogueText text) {
    // A null member pointer gives an empty text; any other is called on the current catalogue.
    return text ? (catalogue().*text)() : QString();
}

QString titleOf(const QString& name, const QString& unit) {
    if (unit.isEmpty()) return name;
    return name + u'[' + unit + u']';
}

// titleOf(name, unit) == title, without building the title: a file's header
// is matched against every kind, column by column.
bool isTitleOf(QStringView title, QStringView name, QStringView unit) {
    // With name "Temp" and unit "C", the title must be 7 long, start with "Temp", have "[" at 4
    // and "C" at 5, and end with "]".
    if (unit.isEmpty()) return title == name;
    return title.size() == name.size() + unit.size() + 2 && title.startsWith(name) &&
           title[name.size()] == u'[' && title.sliced(name.size() + 1, unit.size()) == unit &&
           title.back() == u']';
}

}  // namespace

bool DataKind::isMeasuredCode(int code) {
    return kindOf(code).measured;
}

QString DataKind::kindName(int code) {
    return catalogueText(kindOf(code).name);
}

QString DataKind::kindUnit(int code) {
    return catalogueText(kindOf(code).unit);
}

QString DataKind::voltageSection() {
    // A settings key: the same in every language of the interface.
    return catalogue(Language::Japanese).languageName() + QStringLiteral(" VoltageVolt_015");
}

QString DataKind::currentSection() {
    return catalogue(Language::Japanese).languageName() + QStringLiteral(" CurrentMilliAmpere_015");
}

QString DataKind::sectionOf(int code) {
    // Only the voltage kinds (16, 18) and the current kind (17) have a section.
    switch (kindOf(code).section) {
        case ConversionSection::Voltage:
            return voltageSection();
        case ConversionSection::Current:
            return currentSection();
        case ConversionSection::None:
            break;
    }
    return QString();
}

void DataKind::setCode(int code) {
    // code_ is set first, so the defaults below fall back to the new code's catalogue texts and
    // range.
    code_ = code;
    const QString section = sectionOf(code);
    if (!section.isEmpty()) {
        // Defaults come from the kind as it is now, before its conversion is
        // replaced; on a fresh kind that is the kind's own name, unit and range.
        ScalingRange side;
        side.name = name();
        side.unit = unit();
        side.top = valueMax();
        side.bottom = valueMin();
        ChannelScaling scaling;
        scaling.setData(side, side, false);
        scaling.readSettings(section);
        scalingValue = std::move(scaling);
    } else if (code == 100) {
        // A free kind starts with a fresh conversion, which name and unit read even while it is
        // not enabled.
        scalingValue = ChannelScaling();
    } else {
        // Every other code drops its conversion and answers from the table.
        scalingValue.reset();
    }
}

QString DataKind::name() const {
    if (scalingValue && (code_ == 100 || scalingValue->enabled)) return scalingValue->scaled.name;
    return kindName(code_);
}

QString DataKind::unit() const {
    if (scalingValue && (code_ == 100 || scalingValue->enabled)) return scalingValue->scaled.unit;
    return kindUnit(code_);
}

QString DataKind::title() const {
    return titleOf(name(), unit());
}

int DataKind::codeOfTitle(const QString& title) {
    // The rows run in the order of their codes.
    for (const KindRow& row : kKinds) {
        const QString name = catalogueText(row.name);
        const QString unit = catalogueText(row.unit);
        // Rows with neither name nor unit (2, 20) are skipped, so an empty title cannot match
        // them; 16 and 18 share name and unit, so a voltage title gives 16.
        if ((!name.isEmpty() || !unit.isEmpty()) && isTitleOf(title, name, unit)) return row.code;
    }
    // A title of no kind makes the free kind 100.
    return 100;
}

void DataKind::setTitle(const QString& title) {
    // A converted kind is always free, whatever its title.
    const int code = converted ? 100 : codeOfTitle(title);
    setCode(code);
    // A known kind keeps the catalogue's name and unit.
    if (code != 100) return;
    QString name = title;
    QString unit;
    // "Flow[L/min]" is trimmed, loses "]" and splits at "[" into name "Flow" and unit "L/min"; a
    // title without "[" is kept whole, untrimmed, as the name.
    if (title.contains(u'[')) {
        QString t = title.trimmed();
        t.remove(u']');
        const QStringList pieces = t.split(u'[');
        name = pieces.value(0);
        unit = pieces.value(1);
    }
    // setCode(100) always leaves a scaling in place, so it can be written to here.
    scalingValue->scaled.name = name;
    scalingValue->scaled.unit = unit;
}

bool DataKind::initDispFlag() const {
    return kindOf(code_).initDisp;
}

bool DataKind::scalingChangeEnabled() const {
    return scalingValue.has_value() && (code_ == 16 || code_ == 17 || code_ == 18);
}

double DataKind::valueMax() const {
    // Scaled range while the conversion is in use or the kind is free; otherwise Constant's range,
    // or 0 for codes without one.
    if (scalingValue && (scalingValue->enabled || code_ == 100)) return scalingValue->valueMax();
    return Constant::kindValueMax(code_).value_or(0);
}

double DataKind::valueMin() const {
    if (scalingValue && (scalingValue->enabled || code_ == 100)) return scalingValue->valueMin();
    return Constant::kindValueMin(code_).value_or(0);
}

bool DataKind::scalingValueSave() const {
    const QString section = sectionOf(code_);
    // Nothing to save counts as success; otherwise the result is that of writing the section.
    if (section.isEmpty() || !scalingValue) return true;
    return scalingValue->writeSettings(section);
}
