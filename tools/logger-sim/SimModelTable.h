#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The seven logger models the simulator can play, with what their firmware
// reports and what their hardware holds.
enum class SimLoggerModel { QM610_V30, QM610_V, QM610_A, QM630_TH, QM650_TK, DN_630TH, DN_650TK };

// What a logger model is made of, as far as the serial protocol shows it.
struct SimModel {
    SimLoggerModel model;
    QString responseName;  // the name in the "00" answer, e.g. "QM630-TH"
    int kind;              // 0 voltage 30 V, 1 voltage 10 V, 2 current, 3 SHT T/RH, 4 type K
    int versionMajor;      // firmware version digits, one hex digit each in "00"
    int versionMinor;
    int maxPoints;                   // records the memory holds
    int bytesPerPoint;               // 2: one reading per record, 4: two readings
    int minIntervalSeconds;          // shortest record interval in seconds
    bool hasAlarms;                  // "18"/"19"/"1A"/"1B" exist (temperature/humidity only)
    bool reportsStartOneSecondLate;  // "13" is one second behind the first record
};

class SimModelTable {
  public:
    // Every model, in the order of the enum.
    static const QList<SimModel>& all();
    static const SimModel& of(SimLoggerModel model);
    // Looks a model up by its response name ("QM610-V(30)") or, for the
    // controller thermocouple, also by its shown name "DN-650K".
    static std::optional<SimLoggerModel> fromName(const QString& name);
    static QStringList names();
};
