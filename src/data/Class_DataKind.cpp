/*
 * Describes a channel's kind of value by a numeric code. Codes 0 to 20 have a fixed name and unit
 * from Langage() and a fixed range from Constant; code 100 is a free kind whose name and unit live
 * in its scaling. setValue_ stores the code and builds, clears or reads the scaling that goes with
 * it. name_, Unit_, Title_, ValueMax and ValueMin then answer from that scaling while it is
 * enabled or the code is 100, and from the code's fixed values otherwise. setTitle_ works the
 * other way, turning a column title back into a code.
 */
#include "data/Class_DataKind.h"

#include <QStringList>

#include "catalogue/Class_LangageJapanese.h"
#include "data/Constant.h"

namespace {

// A kind without a unit is titled by its name alone; otherwise the unit follows in brackets, so
// name "Temp" with unit "C" gives "Temp[C]".
QString TitleOf(const QString& name, const QString& unit) {
    if (unit.isEmpty()) return name;
    return name + u'[' + unit + u']';
}

}  // namespace

// Codes 0 to 3 and 20 are not measured values; every other code counts as measured, including
// unnamed ones such as 100.
bool Class_DataKind::IsMeasuredCode(int code) {
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 20:
            return false;
        default:
            return true;
    }
}

// Codes without a case (2, 4 to 10, 19, 20, 100 and any other) have no name; Celsius and
// Fahrenheit codes share a name and differ only in unit.
QString Class_DataKind::KindName(int code) {
    const Class_LangageJapanese& l = Langage();
    switch (code) {
        case 0:
            return l.Lang_REC_NUMBER_NAME();
        case 1:
            return l.Lang_REC_DATE_NAME();
        case 3:
            return l.Lang_REMARKS_NAME();
        case 11:
        case 12:
            return l.Lang_TEMP_NAME();
        case 13:
            return l.Lang_HUMI_NAME();
        case 14:
        case 15:
            return l.Lang_DEW_POINT_NAME();
        case 16:
        case 18:
            return l.Lang_VOLTAGE_VOLT_NAME();
        case 17:
            return l.Lang_CURRENT_MILLIAMPERE_NAME();
        default:
            return QString();
    }
}

QString Class_DataKind::KindUnit(int code) {
    const Class_LangageJapanese& l = Langage();
    switch (code) {
        case 11:
        case 14:
            return l.Lang_TEMP_C_UNIT();
        case 12:
        case 15:
            return l.Lang_TEMP_F_UNIT();
        case 13:
            return l.Lang_HUMI_UNIT();
        case 16:
        case 18:
            return l.Lang_VOLTAGE_VOLT_UNIT();
        case 17:
            return l.Lang_CURRENT_MILLIAMPERE_UNIT();
        default:
            return QString();
    }
}

QString Class_DataKind::StandardTitle(int code) {
    return TitleOf(KindName(code), KindUnit(code));
}

// Settings section of the voltage conversion, shared by codes 16 and 18 and prefixed with the
// current language's name.
QString Class_DataKind::VoltageSection() {
    return Langage().LanguageName() + QStringLiteral(" VoltageVolt_015");
}

QString Class_DataKind::CurrentSection() {
    return Langage().LanguageName() + QStringLiteral(" CurrentMilliAmpere_015");
}

QString Class_DataKind::SectionOf(int code) {
    switch (code) {
        case 16:
        case 18:
            return VoltageSection();
        case 17:
            return CurrentSection();
        default:
            return QString();
    }
}

// value__ is set first, so the defaults below fall back to the new code's name, unit and range.
void Class_DataKind::setValue_(int code) {
    value__ = code;
    const QString section = SectionOf(code);
    if (!section.isEmpty()) {
        // Defaults come from the kind as it is now, before its conversion is
        // replaced; on a fresh kind that is the kind's own name, unit and range.
        Class_ScalingValueOne side;
        side.Name = name_();
        side.Unit = Unit_();
        side.Top = ValueMax();
        side.Bottom = ValueMin();
        ClassScalingValue scaling;
        scaling.SetData(side, side, false);
        scaling.Open_(section);
        ScalingValue = std::move(scaling);
    } else if (code == 100) {
        // A free kind starts with a fresh conversion, which name_ and Unit_ read even while it is
        // not enabled.
        ScalingValue = ClassScalingValue();
    } else {
        // Every other code drops its conversion and answers from its fixed values.
        ScalingValue.reset();
    }
}

QString Class_DataKind::name_() const {
    if (ScalingValue && (value__ == 100 || ScalingValue->Enabled))
        return ScalingValue->SCALING.Name;
    return KindName(value__);
}

QString Class_DataKind::Unit_() const {
    if (ScalingValue && (value__ == 100 || ScalingValue->Enabled))
        return ScalingValue->SCALING.Unit;
    return KindUnit(value__);
}

QString Class_DataKind::Title_() const {
    return TitleOf(name_(), Unit_());
}

// Without Converted, codes 0 to 20 are tried in order and the first whose standard title equals
// the text wins; codes 16 and 18 share a title, so a voltage title gives 16.
void Class_DataKind::setTitle_(const QString& title) {
    if (!Converted) {
        for (int code = 0; code <= 20; ++code) {
            const QString standard = StandardTitle(code);
            if (!standard.isEmpty() && standard == title) {
                setValue_(code);
                return;
            }
        }
    }
    // No match, or a converted kind: the title becomes a free kind. "Temp[C]" is trimmed, loses
    // "]" and splits at "[" into name "Temp" and unit "C"; a title without "[" is kept whole,
    // untrimmed, as the name.
    setValue_(100);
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

// The dew point kinds 14 and 15 are the only ones not shown at first.
bool Class_DataKind::InitDispFlag() const {
    return value__ != 14 && value__ != 15;
}

bool Class_DataKind::ScalingChangeEnabled() const {
    return ScalingValue.has_value() && (value__ == 16 || value__ == 17 || value__ == 18);
}

// Codes that have neither a conversion in use nor a range in Constant give 0.
double Class_DataKind::ValueMax() const {
    if (ScalingValue && (ScalingValue->Enabled || value__ == 100)) return ScalingValue->ValueMax();
    return Constant::KindValueMax(value__).value_or(0);
}

double Class_DataKind::ValueMin() const {
    if (ScalingValue && (ScalingValue->Enabled || value__ == 100)) return ScalingValue->ValueMin();
    return Constant::KindValueMin(value__).value_or(0);
}

// Only voltage and current kinds have a section; any other kind saves nothing.
void Class_DataKind::ScalingValueSave_() const {
    const QString section = SectionOf(value__);
    if (section.isEmpty() || !ScalingValue) return;
    ScalingValue->Save_(section);
}
