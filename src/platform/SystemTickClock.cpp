#include "platform/SystemTickClock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimer>

SystemTickClock::SystemTickClock() {
    timer_.start();
}

std::uint32_t SystemTickClock::tickCount() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(timer_.elapsed()));
}

double SystemTickClock::now() {
    static const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime local = QDateTime::currentDateTime();
    // Local wall time, independent of daylight-saving offsets.
    const QDateTime wall(local.date(), local.time(), Qt::UTC);
    const QDateTime base(origin.date(), origin.time(), Qt::UTC);
    return static_cast<double>(base.msecsTo(wall)) / 86400000.0;
}

void SystemTickClock::waitForEvents(int ms) {
    if (ms <= 0) return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    // The thread sleeps in the event dispatcher until an event comes; the
    // timer is the one that comes at the latest.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
