#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>
#include <optional>

#include "SimModelTable.h"
#include "SimulatedUsbBus.h"

class QSocketNotifier;
class QTimer;

// A Tarvik/Dovra logger on a pseudo-terminal: the peer of the application's
// serial link. It answers the firmware's text commands ("<code> <param>\r")
// with "<code> <payload>\r", "<code>\r" for setting commands and "ERR\r" for
// refused ones, keeps the logger's clock, settings and record memory, records
// at the set interval in simulated time, and can misbehave on request.
//
// Everything runs on the thread's Qt event loop (a QSocketNotifier on the pty
// master), so a test that drives the application's transport in the same
// thread gets its answers while the transport waits and processes events.
// Time is read lazily from the time source whenever a command arrives, so a
// test that moves an injected clock sees recording and reservations catch up
// without sleeping.
class LoggerSimulator : public QObject {
    Q_OBJECT
  public:
    using TimeSource = std::function<QDateTime()>;

    // Firmware wire rate: 115200 baud, 10 bits per byte.
    static constexpr double kWireBytesPerMs = 11.52;

    explicit LoggerSimulator(SimLoggerModel model = SimLoggerModel::QM630_TH,
                             QObject* parent = nullptr);
    ~LoggerSimulator() override;

    // --- Pseudo-terminal -------------------------------------------------
    // Opens the pty pair (slave raw, a slave descriptor kept open so the
    // master never sees a hang-up while the application has the port closed).
    bool open();
    bool isOpen() const { return masterFd_ >= 0; }
    QString portPath() const { return slavePath_; }
    QString errorString() const { return error_; }
    // The device dies: the pty is closed for good (further opens of its path
    // fail) and nothing is answered any more. The bus entry is left alone;
    // call unplug() as well for a logger pulled out of the socket.
    void vanish();

    // --- Model and identity ---------------------------------------------
    const SimModel& model() const { return model_; }
    void setVersion(int major, int minor);  // one hex digit each
    // Recognition name, 4 bytes in the system code page (shorter is padded with blanks).
    void setRecognitionName(const QByteArray& name);
    QByteArray recognitionName() const { return name_; }

    // --- Time ------------------------------------------------------------
    // Current local time of the outside world; the default is the system clock.
    // The logger clock is set to the new source's time at once.
    void setTimeSource(TimeSource source);
    // The same as a day count since 1899-12-30 (the application's date serial).
    void setDayCountSource(std::function<double()> source);
    // Simulated time runs this many times faster than the time source
    // (clock, recording and reservations alike). Default 1.
    void setSpeed(double factor);
    double speed() const { return speed_; }
    QDateTime loggerClock();                          // what "02" would report now
    void setLoggerClock(const QDateTime& localTime);  // as "01" does
    // Catches up the recording and the reservation with the time source.
    // Runs by itself before every command.
    void advance();

    // --- State -----------------------------------------------------------
    void setBatteryRaw(int raw);  // "45"; 1023 is 3.2 V, 800 is 2.5 V
    int batteryRaw() const { return batteryRaw_; }
    void setBatteryLow(bool low);  // "42" bit 3
    // "42" bit 4; setting it also ends a running recording, as a battery failure does.
    void setRecordEndedByBatteryFailure(bool ended);
    // Replaces the "42" answer (for example 0x02 for paused); nullopt restores it.
    void setStateFlagsOverride(std::optional<int> flags);
    int stateFlags();                          // the "42" value
    void setRecordModeSettingLoop(bool loop);  // "43" / "50"
    bool recordModeSettingLoop() const { return modeSettingLoop_; }
    void setIntervalSetting(int value, bool minutes);  // what "12" reports
    void setDownloaded(bool downloaded);               // "48" / "49"
    bool downloaded() const { return downloaded_; }
    void setAlarmRaw(int upper, int lower);  // "18"/"19" values, bit 15 = on
    int upperAlarmRaw() const { return alarmUpper_; }
    int lowerAlarmRaw() const { return alarmLower_; }

    bool isRecording();
    bool reservationRegistered();
    QDateTime reservedStart() const;         // when a registered reservation begins
    QDateTime recordStart() const;           // clock time of the first record (invalid: none)
    int memoryPointer();                     // slot written last, from 1; 0 when empty
    int loopCount();                         // wraps round the memory of this recording
    int recordedPoints();                    // points held in memory
    quint32 memoryItem(int slot) const;      // raw item of a slot (from 1); erased is all ones
    QString memoryItemText(int slot) const;  // as "21" sends it: 4 or 8 hex digits

    // --- Pre-recorded memory ---------------------------------------------
    struct Recording {
        int points = 0;        // memory pointer reached (in the last pass; 1 or more with loops)
        QDateTime start;       // clock time of the first record; invalid: so that the
                               // newest record is one interval before the logger clock
        int interval = 10;     // 1..255
        bool minutes = false;  // interval unit
        bool loop = false;     // loop mode (required for loops > 0)
        int loops = 0;         // completed wraps round the memory before the last pass
        bool running = false;  // the recording goes on from there
    };
    // Fills the memory as a recording of those points would have left it (not
    // downloaded). Returns false for a recording the memory cannot hold.
    bool fillMemory(const Recording& recording);
    void eraseMemory();

    // --- Faults ----------------------------------------------------------
    void silenceNext(int commands);   // the next n commands are not heard at all
    void errorNext(int answers);      // the next n commands are refused with "ERR\r"
    void wrongEchoNext(int answers);  // the next n answers carry another command's code
    // The next n answers are written in `parts` pieces (the first ends after the
    // code and blank) with `delayMs` of wall time between pieces.
    void splitNext(int answers, int parts = 2, int delayMs = 20);
    // The next n answers wait `delayMs` of wall time before their first byte.
    void delayNext(int answers, int delayMs);
    // The next n answers are preceded by these bytes (they must hold no CR).
    void noiseNext(int answers, const QByteArray& noise = "#@!");
    void setPacing(bool wireRate);  // answers trickle out at 115200 baud
    bool pacing() const { return pacing_; }
    void clearFaults();

    // --- Simulated USB bus -----------------------------------------------
    struct BusIdentity {
        QString name;  // file name on the bus; empty: the serial number
        QString serial = "KTW0001234";
        QString description;  // empty: "Tarvik <model>" ("Dovra <model>" for the DN models)
        int com = 3;
    };
    void setBusIdentity(const BusIdentity& identity);
    BusIdentity busIdentity() const { return identity_; }
    // Joins the bus folder and plugs in (writes the device file).
    bool attachToBus(const QString& folder);
    QString busFolder() const { return busFolder_; }
    QString busName() const;
    bool plug();
    void unplug();  // removes the device file; the logger is then silent
    bool isPlugged() const { return plugged_; }
    // The logger sleeps (silent) after every plug-in until the CBUS file shows
    // a write of 0xFF followed by 0xF0.
    void setWakeOnCbusPulse(bool required);
    bool isAwake();
    // Another FTDI device (not a logger unless its serial holds "KTW") on the same bus.
    static bool plugOtherDevice(const QString& folder, const QString& name,
                                const SimulatedUsbBus::Device& device);

    // --- Observation -----------------------------------------------------
    // Every request line heard, CR stripped (the newest 10000), whether answered or not.
    QStringList receivedCommands() const { return received_; }
    void clearReceivedCommands() { received_.clear(); }
    QByteArray lastAnswer() const { return lastAnswer_; }
    // A short human-readable state summary (the CLI's "status").
    QString statusText();

    // The answer this logger gives to one request line (no CR), with every
    // effect on its state; no fault is applied. Exposed for direct tests.
    QByteArray answer(const QByteArray& line);

  signals:
    // A request line arrived (CR stripped). Emitted before the logger decides
    // how to answer, so a fault switched on from a slot applies to this very
    // command.
    void commandReceived(const QString& line);
    // An answer is on its way (before noise, splitting and pacing).
    void answerQueued(const QByteArray& bytes);

  private:
    struct Segment {
        QByteArray bytes;
        int delayMs = 0;
    };

    void onReadable();
    void handleLine(const QByteArray& line);
    void queueAnswer(QByteArray bytes);
    void pump();
    void closePty();
    QString defaultDescription() const;

    qint64 tauMs();    // simulated elapsed time
    qint64 clockMs();  // logger clock, naive local milliseconds
    void startRecording(qint64 startTau, int interval, bool minutes);
    void takePoints(qint64 upToTau);
    void writePoint(qint64 index);
    void stopRecording();
    qint64 intervalMs() const;
    bool registerReservation();

    QByteArray readClock();
    QByteArray readStart() const;

    SimModel model_;
    QByteArray name_ = "    ";

    // time
    TimeSource source_;
    double speed_ = 1.0;
    qint64 realBaseMs_ = 0;
    qint64 tauBaseMs_ = 0;
    qint64 clockOffsetMs_ = 0;  // logger clock = offset + tau

    // settings and flags
    int batteryRaw_ = 980;
    bool batteryLow_ = false;
    bool batteryFailureEnded_ = false;
    std::optional<int> flagsOverride_;
    bool modeSettingLoop_ = false;
    int intervalValue_ = 10;
    bool intervalMinutes_ = false;
    bool downloaded_ = false;
    int alarmUpper_ = 0;
    int alarmLower_ = 0;

    // reservation
    int resDay_ = 0, resHour_ = 0, resMinute_ = 0;
    int resInterval_ = 0;
    bool resMinutes_ = false;
    bool reserved_ = false;
    qint64 resTargetClockMs_ = 0;
    qint64 resRegisteredTau_ = 0;

    // recording and memory
    QVector<quint32> memory_;
    bool recording_ = false;
    bool haveRecord_ = false;
    bool recordedLoop_ = false;
    qint64 recStartTau_ = 0;
    qint64 recStartClockMs_ = 0;
    int recInterval_ = 10;
    bool recMinutes_ = false;
    qint64 taken_ = 0;  // records taken by this recording

    // faults
    int silence_ = 0;
    int errors_ = 0;
    int wrongEcho_ = 0;
    int split_ = 0;
    int splitParts_ = 2;
    int splitDelayMs_ = 20;
    int delay_ = 0;
    int delayMs_ = 0;
    int noise_ = 0;
    QByteArray noiseBytes_;
    bool pacing_ = false;

    // bus
    BusIdentity identity_;
    QString busFolder_;
    bool plugged_ = true;
    bool wakeOnCbus_ = false;
    bool awake_ = true;
    int cbusSeen_ = 0;  // CBUS lines already there when plugged in

    // pty
    int masterFd_ = -1;
    int slaveFd_ = -1;
    QString slavePath_;
    QString error_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QTimer* pumpTimer_ = nullptr;
    QByteArray inBuffer_;
    std::deque<Segment> outQueue_;
    QByteArray current_;
    bool delayDone_ = false;
    QElapsedTimer paceClock_;
    qint64 paceSent_ = 0;

    QStringList received_;
    QByteArray lastAnswer_;
};
