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
    int code() const { return code_; }
    // Stores the code and gives the kind its data conversion: voltage and
    // current kinds load theirs from the settings, kind 100 gets a blank one,
    // other kinds none.
    void setCode(int code);

    // The file holds converted data: titles are not matched against the
    // standard ones.
    bool converted = false;
    std::optional<ChannelScaling> scalingValue;

    // The conversion's result name and unit when the kind is 100 or the
    // conversion is switched on; otherwise the kind's own.
    QString name() const;
    QString unit() const;
    // name() followed by "[" unit() "]" when there is a unit.
    QString title() const;
    // Takes the kind from a column title: a standard title gives its code,
    // anything else kind 100 with the name and unit read from the title.
    void setTitle(const QString& title);

    bool isMeasuredValue() const { return isMeasuredCode(code_); }
    // Temperature or dew point in °F.
    bool isFahrenheit() const { return code_ == 12 || code_ == 15; }
    // Whether the channel is shown when a data window opens.
    bool initDispFlag() const;
    // Whether the data window offers the data conversion for the channel.
    bool scalingChangeEnabled() const;
    // Initial display range.
    double valueMax() const;
    double valueMin() const;
    // Stores the conversion of a voltage or current kind in its settings
    // section; other kinds store nothing. False when the conversion could not
    // be kept beyond this run.
    bool scalingValueSave() const;

    static bool isMeasuredCode(int code);
    // The kind's own name and unit; empty where the kind has none.
    static QString kindName(int code);
    static QString kindUnit(int code);
    // The kind whose own title ("name[unit]", or the name alone) a column
    // title is, the lower code where two share one; 100 where it is none.
    static int codeOfTitle(const QString& title);
    // Settings sections of the voltage (10 V and 30 V alike) and current
    // conversions.
    static QString voltageSection();
    static QString currentSection();
    // The settings section of a code's conversion; empty for other codes.
    static QString sectionOf(int code);

  private:
    int code_ = 0;
};
