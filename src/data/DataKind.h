#pragma once

#include <QString>
#include <optional>

#include "scaling/ChannelScaling.h"

// What the values of a series are: their kind code, titles, range and data
// conversion.
//
// Kind codes: 0 point number, 1 date-time, 2 point mark, 3 remarks,
// 11 temperature °C, 12 temperature °F, 13 humidity %RH, 14 dew point °C,
// 15 dew point °F, 16 voltage (10 V range), 17 current mA, 18 voltage (30 V
// range), 20 no meaning, 100 a user-named quantity.
class DataKind {
  public:
    int value_() const { return value__; }
    // Stores the code and gives the kind its data conversion: voltage and
    // current kinds load theirs from the settings, kind 100 gets a blank one,
    // other kinds none.
    void setValue_(int code);

    // The file holds converted data: titles are not matched against the
    // standard ones.
    bool Converted = false;
    std::optional<ChannelScaling> ScalingValue;

    // The conversion's result name and unit when the kind is 100 or the
    // conversion is switched on; otherwise the kind's own.
    QString name_() const;
    QString Unit_() const;
    // name_ followed by "[" Unit_ "]" when there is a unit.
    QString Title_() const;
    // Takes the kind from a column title: a standard title gives its code,
    // anything else kind 100 with the name and unit read from the title.
    void setTitle_(const QString& title);

    bool IsMeasuredValue() const { return IsMeasuredCode(value__); }
    // Whether the channel is shown when a data window opens.
    bool InitDispFlag() const;
    // Whether the data window offers the data conversion for the channel.
    bool ScalingChangeEnabled() const;
    // Initial display range.
    double ValueMax() const;
    double ValueMin() const;
    // Stores the conversion of a voltage or current kind in its settings
    // section; other kinds store nothing. False when the conversion could not
    // be kept beyond this run.
    bool ScalingValueSave_() const;

    static bool IsMeasuredCode(int code);
    // The kind's own name and unit; empty where the kind has none.
    static QString KindName(int code);
    static QString KindUnit(int code);
    // The kind whose own title ("name[unit]", or the name alone) a column
    // title is, the lower code where two share one; 100 where it is none.
    static int CodeOfTitle(const QString& title);
    // Settings sections of the voltage (10 V and 30 V alike) and current
    // conversions.
    static QString VoltageSection();
    static QString CurrentSection();
    // The settings section of a code's conversion; empty for other codes.
    static QString SectionOf(int code);

  private:
    int value__ = 0;
};
