#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <memory>

#include "LoggerSimulator.h"
#include "app/Wiring.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "data/LoggerStatus.h"
#include "link/JobRunner.h"
#include "link/SerialTransport.h"
#include "link/StatusCopies.h"
#include "platform/Platform.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialPortResolver.h"
#include "support/TestPlatform.h"

// The job runner on the real serial binding against the simulated logger on
// a pseudo-terminal, in this process and on this event loop, with the
// application's job tables. The windows are stood in for by listeners of the
// application events that record what they are asked to do.
class SimulatedLinkTest : public PlatformTest {
  protected:
    static constexpr std::uint8_t kCom = 3;

    void SetUp() override {
        PlatformTest::SetUp();
        Wiring::registerJobs();
        JobRunner::resetState();
        Platform::setSerialPort(&port);
        plug(SimLoggerModel::QM630_TH);
        ApplicationStatus::portNumber = kCom;

        ApplicationEvents& events = ApplicationStatus::events();
        QObject* context = listeners.get();
        QObject::connect(&events, &ApplicationEvents::panelEnabled, context, [this](bool enabled) {
            panel.append(enabled);
            if (enabled) enabledWhileAwaiting.append(JobRunner::transport().inputTimer.isActive());
        });
        QObject::connect(&events, &ApplicationEvents::endBusy, context, [this] { ++endBusy; });
        QObject::connect(&events, &ApplicationEvents::realEnd, context, [this] {
            ++realEnd;
            JobRunner::transport().portClose();
        });
        QObject::connect(&events, &ApplicationEvents::updateTarvikInformation, context,
                         [this] { ++panelRedraws; });
        ApplicationStatus::setRealTimeStatusQuery([this] { return realTimeStatus; });
    }

    void TearDown() override {
        JobRunner::resetState();
        port.close();
        Platform::setSerialPort(nullptr);
        SerialPortResolver::clearRegistrations();
        sim.reset();
        PlatformTest::TearDown();
    }

    // A fresh logger of `model` on COM 3, its clock standing at `now`.
    void plug(SimLoggerModel model) {
        port.close();
        sim = std::make_unique<LoggerSimulator>(model);
        ASSERT_TRUE(sim->open()) << sim->errorString().toStdString();
        sim->setTimeSource([this] { return now; });
        SerialPortResolver::registerPath(kCom, sim->portPath());
    }

    // Runs the event loop until the transport has nothing left to do.
    bool waitIdle() {
        QElapsedTimer t;
        t.start();
        const SerialTransport& transport = JobRunner::transport();
        while ((transport.inputTimer.isActive() || transport.comEndTimer.isActive()) &&
               t.elapsed() < 5000)
            QCoreApplication::processEvents();
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        return !transport.inputTimer.isActive() && !transport.comEndTimer.isActive();
    }

    bool runJobToEnd(Job job) {
        if (!JobRunner::runJob(job)) return false;
        return waitIdle();
    }

    // What `Job::Identify`'s completion does when the logger answers: the model decodes
    // and the status read follows.
    bool identify() {
        if (!runJobToEnd(Job::Identify)) return false;
        const auto list = JobRunner::commandList();
        return JobRunner::decodeResponse(QStringLiteral("00"), list->items(0).inCommandStr);
    }

    QDateTime now{QDate(2024, 3, 5), QTime(14, 7, 9)};
    QtSerialPort port;
    std::unique_ptr<LoggerSimulator> sim;
    QList<bool> panel;
    QList<bool> enabledWhileAwaiting;
    int endBusy = 0;
    int realEnd = 0;
    int realTimeStatus = 0;
    int panelRedraws = 0;
};
