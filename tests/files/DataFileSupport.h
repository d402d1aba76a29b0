#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/DateTimeSerial.h"
#include "core/SystemCodePage.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "data/RawReadings.h"
#include "support/TestPlatform.h"

// Data sets built the way a download builds them: raw logger records through
// the status record's model, with time stamps from its start and interval.
namespace DataFileSupport {

inline const QString APP = QStringLiteral("Tarvik Control");
inline const QString VOLTAGE = QStringLiteral("Japanese VoltageVolt_015");

// 2016/03/05 23:59:50, ten seconds before midnight.
inline double beforeMidnight() {
    return DateTimeSerial::serial({2016, 3, 5, 23, 59, 50});
}

inline LoggerStatus statusOf(int model, int points, double start = beforeMidnight(),
                             int interval = 10, IntervalUnit unit = IntervalUnit::Seconds) {
    LoggerStatus s;
    s.model.setModel(model);
    s.recordStart = start;
    s.interval = interval;
    s.intervalUnit = unit;
    s.memoryPointer = points;
    s.loopCount = 0;
    s.loggerName = QStringLiteral("AB12");
    s.firmwareVersion = 1.02;
    return s;
}

inline std::shared_ptr<DataSet> Download(const LoggerStatus& status,
                                         std::initializer_list<std::pair<int, int>> raw) {
    RawReadings sensor;
    for (const auto& [r1, r2] : raw) {
        sensor.data1->addOneData(r1);
        sensor.data2->addOneData(r2);
    }
    std::shared_ptr<DataSet> data = status.allData(sensor);
    if (!data) return data;
    data->hardStatus = std::make_shared<LoggerStatus>(status.deepCopy());
    status.alarmCheck(*data);
    return data;
}

// Stores the user's voltage conversion −10 … 10 V → 0 … 100 kPa of "圧力".
inline void storeVoltageConversion(SettingsStore& settings, bool enabled) {
    settings.setValue(APP, VOLTAGE, QStringLiteral("Enabled"),
                      enabled ? QStringLiteral("True") : QStringLiteral("False"));
    const QString m = VOLTAGE + QStringLiteral("_M");
    const QString s = VOLTAGE + QStringLiteral("_S");
    settings.setValue(APP, m, QStringLiteral("Name"), QStringLiteral("電圧"));
    settings.setValue(APP, m, QStringLiteral("Unit"), QStringLiteral("V"));
    settings.setValue(APP, m, QStringLiteral("Top"), QStringLiteral("10"));
    settings.setValue(APP, m, QStringLiteral("Bottom"), QStringLiteral("-10"));
    settings.setValue(APP, s, QStringLiteral("Name"), QStringLiteral("圧力"));
    settings.setValue(APP, s, QStringLiteral("Unit"), QStringLiteral("kPa"));
    settings.setValue(APP, s, QStringLiteral("Top"), QStringLiteral("100"));
    settings.setValue(APP, s, QStringLiteral("Bottom"), QStringLiteral("0"));
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `text` in the code page, every line ended by CRLF.
inline QString writeText(const QString& path, const QString& text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(SystemCodePage::toBytes(text));
    return path;
}

// Runs `answer` on the modal dialog that the next call opens, then closes the
// dialog with its close box if it is still open. A dialog that does not appear
// fails the test instead of hanging it.
inline void onModalDialog(std::function<void(QDialog*)> answer, int triesLeft = 50) {
    QTimer::singleShot(10, [answer, triesLeft] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            answer(dialog);
            if (dialog->isVisible()) dialog->close();
        } else if (triesLeft > 0) {
            onModalDialog(answer, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no modal dialog appeared";
        }
    });
}

}  // namespace DataFileSupport
