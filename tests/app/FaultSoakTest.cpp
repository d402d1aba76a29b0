#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>

#include "LoggerSimulator.h"
#include "SimulatedBusSetup.h"
#include "app/MainWindow.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "display/DataWindow.h"
#include "link/JobRunner.h"
#include "link/LoggerConnection.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "logger_ui/LoggerPanel.h"
#include "logger_ui/RealTimeMeasurement.h"
#include "logger_ui/RealTimeStartDialog.h"
#include "logger_ui/RecordStartDialog.h"
#include "platform/FtdiDriver.h"
#include "platform/Platform.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialPortResolver.h"
#include "platform/SimulatedFtdiDriver.h"
#include "support/ForwardingFtdiDriver.h"
#include "support/TestPlatform.h"

namespace {

// What a round does with the logger, the way a user does it: through the
// panel's buttons and the dialogs they open.
enum class Operation { Connect, Status, Download, RealTime, ClockSet, RecStart, Count };
// What goes wrong during it.
enum class Fault { None, Unplug, Bounce, Silence, ErrStorm, WrongEcho, Split, Noise, Count };

constexpr std::array<const char*, int(Operation::Count)> kOperationNames = {
    "connect", "status read", "download", "real time", "clock set", "record start"};
constexpr std::array<const char*, int(Fault::Count)> kFaultNames = {
    "none",      "unplug",     "unplug and plug again", "silence",
    "ERR storm", "wrong echo", "split answer",          "noise"};

// The simulated bus, with every CBUS write told to the soak so that the logger
// can be pulled out in the middle of the wake-up pulse.
struct PulseWatchDriver : ForwardingFtdiDriver {
    using ForwardingFtdiDriver::ForwardingFtdiDriver;
    CbusResult setCbusBits(int index, std::uint8_t mask, const QByteArray& serial) override {
        const CbusResult result = bus.setCbusBits(index, mask, serial);
        if (onWrite) onWrite();
        return result;
    }
    std::function<void()> onWrite;
};

// Resident memory of this process in kB, from /proc/self/status.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("VmRSS:")) continue;
        return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

int envInt(const char* name, int fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok ? n : fallback;
}

// The whole application as start-up wires it, against the simulated logger
// on a simulated USB bus with the real serial binding, the windows offscreen
// and time on the fake clock. Each round takes one operation and, at a random
// point of it, one fault; then the logger is plugged in again and cleared of
// faults, and the application must be idle, its panel able to read the
// status again, no window half-open, and the logger's data marked downloaded
// only by a download that completed.
//
// SOAK_ROUNDS sets the number of rounds (default 150), SOAK_SEED the seed;
// SOAK_MINUTES switches to a timed run that reports rounds, faults and
// resident memory and fails when memory grew by more than a tenth after the
// first minute.
class FaultSoakTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        clock.step = 16;
        ASSERT_TRUE(bus.isValid());
        busDriver = std::make_unique<SimulatedFtdiDriver>(bus.path());
        driver = std::make_unique<PulseWatchDriver>(*busDriver);
        driver->onWrite = [this] { onCbusWrite(); };
        installSimulatedBus(*driver, port);
        main = std::make_unique<MainWindow>();
        main->resize(1200, 900);
        panel = new LoggerPanel;
        main->setLoggerPanel(panel);
        Wiring::connectWindows(*main, *panel, realTime);
        // The connection timer supervises as in the application, inside the
        // jobs' waits too, only more often.
        main->hardCheckTimer()->start(2);
        main->show();
        panel->showPanel();
        panel->updateTarvikInformation();

        messages.fallback = [this](const QString& text, MessageButtons buttons) {
            // Save questions by kind, not by the window's title.
            ++boxes[text.endsWith(catalogue().LANG_0051()) ? catalogue().LANG_0051() : text];
            boxesThisRound << text;
            // A box stays open for a moment, and the application's timers
            // run meanwhile, as under a real one; now and then the logger is
            // pulled out while it is open.
            if (pick(0, 3) == 0) {
                if (inOperation && pick(0, 5) == 0 && sim->isPlugged()) {
                    ++unplugsUnderABox;
                    fired = true;
                    sim->unplug();
                }
                QElapsedTimer open;
                open.start();
                const int ms = pick(1, 30);
                while (open.elapsed() < ms) QCoreApplication::processEvents();
            }
            // Asked to search again: yes (the faults run out). Anything else
            // asking (save the data, download first): no.
            if (buttons == MessageButtons::YesNo)
                return text == retryQuestion() ? MessageAnswer::Yes : MessageAnswer::No;
            return MessageAnswer::Ok;
        };

        QObject::connect(&ApplicationStatus::events(), &ApplicationEvents::openDataWindow,
                         listeners.get(), [this](const std::shared_ptr<DataSet>& data) {
                             downloadedPoints << (data ? data->size() : -1);
                         });

        bounceTimer.setSingleShot(true);
        QObject::connect(&bounceTimer, &QTimer::timeout, [this] {
            if (!sim->isPlugged()) sim->plug();
        });
        dialogWatch.setInterval(2);
        QObject::connect(&dialogWatch, &QTimer::timeout, [this] { answerDialog(); });
        dialogWatch.start();

        sim = std::make_unique<LoggerSimulator>(SimLoggerModel::QM630_TH);
        ASSERT_TRUE(sim->open()) << sim->errorString().toStdString();
        sim->setDayCountSource([this] { return clock.now_; });
        LoggerSimulator::BusIdentity id;
        id.name = QStringLiteral("logger");
        id.com = 3;
        sim->setBusIdentity(id);
        sim->setWakeOnCbusPulse(true);
        ASSERT_TRUE(sim->attachToBus(bus.path()));
        QObject::connect(sim.get(), &LoggerSimulator::commandReceived, listeners.get(),
                         [this](const QString&) { onCommand(); });
    }

    void TearDown() override {
        dialogWatch.stop();
        bounceTimer.stop();
        main->hardCheckTimer()->stop();
        closeDataWindows();
        JobRunner::resetState();
        main.reset();
        sim.reset();
        removeSimulatedBus();
        PlatformTest::TearDown();
    }

    QString retryQuestion() const {
        return catalogue().LANG_0107() + QStringLiteral("\r\n") + catalogue().LANG_0087();
    }

    // ---- driving ---------------------------------------------------------

    // The user's part in the dialogs the panel opens: the defaults, and go.
    void answerDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* form = qobject_cast<RecordStartDialog*>(modal))
            form->actionCommand[0]->click();
        else if (auto* form = qobject_cast<RealTimeStartDialog*>(modal))
            form->actionCommand[0]->click();
    }

    bool transportIdle() const {
        const SerialTransport& t = JobRunner::transport();
        return t.numberOfRemainder() == 0 && !t.inputTimer.isActive() && !t.comEndTimer.isActive();
    }

    // Events until nothing more happens by itself (and `done` holds): the
    // transport idle and no dialog open for a good number of turns in a row.
    bool settle(const std::function<bool()>& done = nullptr, int limitMs = 20000) {
        QElapsedTimer wall;
        wall.start();
        int quiet = 0;
        while (wall.elapsed() < limitMs) {
            QCoreApplication::processEvents();
            if (transportIdle() && !QApplication::activeModalWidget() && (!done || done())) {
                if (++quiet >= 40) return true;
            } else {
                quiet = 0;
            }
        }
        return false;
    }

    bool statusShown() const {
        bool name = false, model = false;
        for (const PictureBox::PrintedText& t : panel->tarvikStatusPicture->printed()) {
            name = name || t.text == catalogue().INFOMATION_NAME();
            model = model || t.text == u"QM630-TH";
        }
        return name && model;
    }

    QList<DataWindow*> dataWindows() const {
        QList<DataWindow*> forms;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (auto* form = qobject_cast<DataWindow*>(sub->widget())) forms << form;
        return forms;
    }

    void closeDataWindows() {
        for (DataWindow* form : dataWindows()) {
            if (form->baseData()) form->baseData()->fileSaveFlag = true;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) sub->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- faults ----------------------------------------------------------

    void onCommand() {
        ++commandsThisRound;
        if (armedAtCommand > 0 && commandsThisRound == armedAtCommand) fire();
    }
    void onCbusWrite() {
        ++cbusWritesThisRound;
        if (armedAtCbusWrite > 0 && cbusWritesThisRound == armedAtCbusWrite) fire();
    }

    void fire() {
        armedAtCommand = armedAtCbusWrite = 0;
        fired = true;
        ++faultsFired[int(fault)];
        switch (fault) {
            case Fault::Unplug:
                sim->unplug();
                break;
            case Fault::Bounce:
                // Back in after a moment, noticed in between or not.
                sim->unplug();
                bounceTimer.start(pick(0, 40));
                break;
            // Short bursts that the retries ride out, and long ones that
            // outlast them (five silent sends, twenty refusals, three
            // wrong echoes in a row end a job).
            case Fault::Silence:
                sim->silenceNext(pick(0, 1) ? pick(1, 4) : pick(5, 12));
                break;
            case Fault::ErrStorm:
                sim->errorNext(pick(0, 1) ? pick(1, 19) : pick(20, 80));
                break;
            case Fault::WrongEcho:
                sim->wrongEchoNext(pick(0, 1) ? pick(1, 4) : pick(5, 60));
                break;
            case Fault::Split:
                sim->splitNext(pick(1, 6), pick(2, 4), pick(0, 3));
                break;
            case Fault::Noise:
                sim->noiseNext(pick(1, 5));
                break;
            case Fault::None:
            case Fault::Count:
                break;
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    // Commands an operation sends when nothing goes wrong, about: the fault
    // strikes at one of them.
    int span(Operation op) const {
        constexpr int kStatusRead = 14;
        switch (op) {
            case Operation::Connect:
                return 2 + kStatusRead;
            case Operation::Status:
                return kStatusRead;
            case Operation::Download:
                return 1 + kStatusRead + (downloadPoints + 999) / 1000 + 1;
            case Operation::RealTime:
                return 2 * realTimePoints;
            case Operation::ClockSet:
                return 1 + kStatusRead;
            case Operation::RecStart:
                return 8;
            case Operation::Count:
                break;
        }
        return 1;
    }

    // ---- operations ------------------------------------------------------

    bool loggerRecording() const {
        const LoggerStatus s = ApplicationStatus::currentStatus();
        return s.operation == OperationState::Recording || s.operation == OperationState::Paused;
    }

    Operation pickOperation() {
        for (;;) {
            const auto op = Operation(pick(0, int(Operation::Count) - 1));
            // A recording logger offers neither a real-time run nor a start.
            if (loggerRecording() && (op == Operation::RealTime || op == Operation::RecStart ||
                                      op == Operation::ClockSet))
                continue;
            return op;
        }
    }

    void arm(Operation op) {
        commandsThisRound = 0;
        cbusWritesThisRound = 0;
        fired = false;
        armedAtCommand = armedAtCbusWrite = 0;
        if (fault == Fault::None) return;
        if (op == Operation::Connect && (fault == Fault::Unplug || fault == Fault::Bounce) &&
            pick(0, 2) == 0)
            armedAtCbusWrite = pick(1, 2);
        else
            armedAtCommand = pick(1, span(op));
    }

    void runOperation(Operation op) {
        switch (op) {
            case Operation::Connect:
                // Out, noticed, and in again with the fault waiting.
                sim->unplug();
                settle([] { return ApplicationStatus::loggerConnected == 0; });
                arm(op);
                sim->plug();
                settle([this] {
                    return ApplicationStatus::loggerConnected == 1 || !sim->isPlugged();
                });
                return;
            case Operation::Status:
                arm(op);
                panel->tarvikInfoCommand->click();
                settle();
                return;
            case Operation::Download: {
                LoggerSimulator::Recording rec;
                rec.points = downloadPoints;
                rec.interval = pick(1, 60);
                rec.running = pick(0, 1) == 1;
                sim->fillMemory(rec);
                arm(op);
                downloadsTried += 1;
                panel->logCommand[1]->click();
                settle();
                return;
            }
            case Operation::RealTime: {
                arm(op);
                panel->realCommand->click();
                for (int p = 1; p < realTimePoints && realTime.measurementState() == 1; ++p) {
                    settle();
                    clock.advance(10000);
                    realTime.onRealTimerTimeout();
                }
                settle();
                if (realTime.measurementState() == 1) {
                    // Ended by the panel, by the window's button or by closing it.
                    const int how = pick(0, 2);
                    DataWindow* window = realTime.measurementWindow();
                    if (how == 0 || !window)
                        panel->realCommand->click();
                    else if (how == 1)
                        window->realCommand()->click();
                    else if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
                        sub->close();
                    settle();
                }
                return;
            }
            case Operation::ClockSet:
                arm(op);
                panel->clockSetCommand->click();
                settle();
                return;
            case Operation::RecStart:
                arm(op);
                panel->logCommand[0]->click();
                settle();
                return;
            case Operation::Count:
                return;
        }
    }

    // ---- one round -------------------------------------------------------

    // Plugs the logger in again, free of faults, and waits until the
    // application has read it.
    void recover() {
        armedAtCommand = armedAtCbusWrite = 0;
        bounceTimer.stop();
        sim->clearFaults();
        if (!sim->isPlugged()) {
            ASSERT_TRUE(settle([] { return ApplicationStatus::loggerConnected == 0; }))
                << "the pulled-out logger is noticed";
            ASSERT_TRUE(sim->plug());
        }
        ASSERT_TRUE(settle([this] {
            return ApplicationStatus::loggerConnected == 1 && panel->isEnabled() &&
                   ApplicationStatus::hasCurrentStatus();
        })) << "the logger plugged in again is read: "
            << describe();
    }

    std::string describe() const {
        const auto list = JobRunner::commandList();
        return QStringLiteral(
                   "connected %1, panel %2, status %3, job %4, remainder %5, "
                   "input %6, end %7, plugged %8, awake %9, real time %10")
            .arg(ApplicationStatus::loggerConnected)
            .arg(panel->isEnabled())
            .arg(ApplicationStatus::hasCurrentStatus())
            .arg(list ? static_cast<int>(list->job) : -1)
            .arg(JobRunner::transport().numberOfRemainder())
            .arg(JobRunner::transport().inputTimer.isActive())
            .arg(JobRunner::transport().comEndTimer.isActive())
            .arg(sim->isPlugged())
            .arg(sim->isAwake())
            .arg(realTime.measurementState())
            .toStdString();
    }

    void checkInvariants(Operation op, bool wasDownloaded) {
        // Nothing running, nothing waiting, nobody busy.
        EXPECT_TRUE(transportIdle());
        EXPECT_FALSE(JobRunner::transport().mousePointerTimer.isActive());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy pointer left on";
        EXPECT_FALSE(main->isBusy());
        EXPECT_TRUE(main->mdiArea()->isEnabled());
        EXPECT_TRUE(main->menuBar()->isEnabled());
        EXPECT_TRUE(panel->isEnabled());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // No real-time run left going, no window half-open.
        EXPECT_EQ(realTime.measurementState(), 0);
        EXPECT_EQ(realTime.measurementWindow(), nullptr);
        for (DataWindow* form : dataWindows()) {
            EXPECT_TRUE(form->realFrame()->isHidden()) << "a real-time window still measuring";
            ASSERT_TRUE(form->baseData());
            EXPECT_GE(form->baseData()->size(), 1);
        }
        // A download window holds the whole recording (a running one took
        // its last points until the stop).
        for (int points : std::as_const(downloadedPoints)) {
            EXPECT_FALSE(sim->isRecording());
            EXPECT_EQ(points, sim->recordedPoints());
        }

        // Marked downloaded only by a download that completed.
        if (!wasDownloaded && sim->downloaded()) {
            EXPECT_EQ(op, Operation::Download);
            EXPECT_EQ(downloadedPoints.size(), 1) << "marked downloaded without a data window";
        }

        // Pulled out and put back between two looks at the bus, the logger
        // sleeps and nothing has told the application: the first update
        // goes unanswered, and from then on the application knows.
        if (!sim->isAwake() && !JobRunner::unansweredSinceLastJob()) {
            ++unnoticedReplugs;
            const int before = boxesThisRound.size();
            panel->tarvikInfoCommand->click();
            EXPECT_TRUE(settle([this] { return panel->isEnabled(); }));
            EXPECT_EQ(boxesThisRound.mid(before),
                      QStringList{u"TimeOut\r\n"_qs + catalogue().LANG_0131()});
        }

        // The update button reads the status again, without a word.
        const int before = boxesThisRound.size();
        sim->clearReceivedCommands();
        EXPECT_TRUE(panel->tarvikInfoCommand->isEnabled());
        panel->tarvikInfoCommand->click();
        EXPECT_TRUE(settle([this] { return panel->isEnabled(); }));
        EXPECT_TRUE(statusShown()) << "the panel shows the logger's status";
        EXPECT_EQ(boxesThisRound.mid(before), QStringList());
        EXPECT_TRUE(sim->receivedCommands().contains(u"49"_qs)) << "the update read the logger";
        EXPECT_EQ(ApplicationStatus::currentStatus().download,
                  sim->downloaded() ? DownloadState::Downloaded : DownloadState::NotDownloaded);
    }

    void round(int index) {
        const Operation op = pickOperation();
        fault = pick(0, 3) == 0 ? Fault::None : Fault(pick(1, int(Fault::Count) - 1));
        downloadPoints = pick(1, 2600);
        realTimePoints = pick(1, 5);
        downloadedPoints.clear();
        boxesThisRound.clear();
        // The double's own record of every box would grow with the rounds
        // and count against the application's memory.
        messages.shown.clear();
        const bool wasDownloaded = sim->downloaded();
        SCOPED_TRACE(QStringLiteral("round %1: %2 with %3")
                         .arg(index)
                         .arg(QLatin1String(kOperationNames[int(op)]),
                              QLatin1String(kFaultNames[int(fault)]))
                         .toStdString());
        ++operations[int(op)];

        inOperation = true;
        runOperation(op);
        inOperation = false;
        const bool hit = fired;
        recover();
        if (HasFailure()) return;
        if (!hit) ++faultsMissed;
        // A round without a fault shows no error.
        if (!hit) {
            for (const QString& text : std::as_const(boxesThisRound))
                EXPECT_TRUE(
                    text == catalogue().LANG_0101() || text.endsWith(catalogue().LANG_0051()) ||
                    text.startsWith(catalogue().LANG_0069()) || text == catalogue().LANG_0044())
                    << "box without a fault: " << text.toStdString();
        }
        checkInvariants(op, wasDownloaded);
        closeDataWindows();
    }

    void report(int rounds, long firstMinuteKb, long endKb, qint64 elapsedMs) const {
        std::printf("soak: %d rounds in %.1f s, %d downloads tried\n", rounds, elapsedMs / 1000.0,
                    downloadsTried);
        std::printf("soak: operations:");
        for (int i = 0; i < int(Operation::Count); ++i)
            std::printf(" %s %d;", kOperationNames[i], operations[i]);
        std::printf("\nsoak: faults struck:");
        for (int i = 1; i < int(Fault::Count); ++i)
            std::printf(" %s %d;", kFaultNames[i], faultsFired[i]);
        std::printf(" (rounds without a fault: %d; unplugged under a message box: %d)\n",
                    faultsMissed, unplugsUnderABox);
        std::printf("soak: put back unnoticed and asleep at the check: %d\n", unnoticedReplugs);
        std::printf("soak: message boxes:");
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            std::printf(" \"%s\" %d;", qPrintable(QString(it.key()).replace(u"\r\n"_qs, u" "_qs)),
                        it.value());
        std::printf("\n");
        if (firstMinuteKb > 0)
            std::printf("soak: resident memory after the first minute %ld kB, at the end %ld kB\n",
                        firstMinuteKb, endKb);
        std::fflush(stdout);
    }

    QTemporaryDir bus;
    std::unique_ptr<SimulatedFtdiDriver> busDriver;
    std::unique_ptr<PulseWatchDriver> driver;
    QtSerialPort port;
    std::unique_ptr<LoggerSimulator> sim;
    RealTimeMeasurement realTime;
    std::unique_ptr<MainWindow> main;
    LoggerPanel* panel = nullptr;
    QTimer dialogWatch;
    QTimer bounceTimer;

    std::mt19937 rng;
    Fault fault = Fault::None;
    int commandsThisRound = 0;
    int cbusWritesThisRound = 0;
    int armedAtCommand = 0;
    int armedAtCbusWrite = 0;
    bool fired = false;
    bool inOperation = false;
    int downloadPoints = 0;
    int realTimePoints = 0;
    QList<int> downloadedPoints;
    QStringList boxesThisRound;

    std::array<int, int(Operation::Count)> operations{};
    std::array<int, int(Fault::Count)> faultsFired{};
    int faultsMissed = 0;
    int unplugsUnderABox = 0;
    int unnoticedReplugs = 0;
    int downloadsTried = 0;
    QHash<QString, int> boxes;
};

TEST_F(FaultSoakTest, EveryRoundOfFaultsLeavesTheApplicationIdleAndUsable) {
    const unsigned seed = static_cast<unsigned>(envInt("SOAK_SEED", 20240305));
    rng.seed(seed);
    const int minutes = envInt("SOAK_MINUTES", 0);
    const int rounds = envInt("SOAK_ROUNDS", 150);
    std::printf("soak: seed %u\n", seed);

    // The logger is found and read before the first round.
    recover();
    ASSERT_FALSE(HasFailure());

    QElapsedTimer wall;
    wall.start();
    const qint64 limitMs = qint64(minutes) * 60000;
    long firstMinuteKb = 0;
    int done = 0;
    for (int i = 1; minutes > 0 ? wall.elapsed() < limitMs : i <= rounds; ++i) {
        round(i);
        done = i;
        if (HasFailure()) break;
        if (minutes > 0 && firstMinuteKb == 0 && wall.elapsed() >= 60000) {
            firstMinuteKb = residentKb();
            std::printf("soak: %d rounds after the first minute, resident memory %ld kB\n", i,
                        firstMinuteKb);
            std::fflush(stdout);
        }
    }
    const long endKb = residentKb();
    report(done, firstMinuteKb, endKb, wall.elapsed());
    if (minutes > 1 && firstMinuteKb > 0) {
        EXPECT_LE(endKb, firstMinuteKb + firstMinuteKb / 10)
            << "resident memory grew by more than a tenth after the first minute";
    }
}

}  // namespace
