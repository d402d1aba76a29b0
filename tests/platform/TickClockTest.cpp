#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QTimer>

#include "platform/Platform.h"
#include "platform/SystemTickClock.h"

namespace {

// The host clock's waits, on the host's own tick counter: the only tests that
// let wall time pass, since sleeping is what they are about. Nothing here is
// timed; they count how often the thread woke up.
class SystemTickClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::setClock(&host);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         &context, [this] { ++wakeUps; });
    }
    void TearDown() override { Platform::setClock(nullptr); }

    SystemTickClock host;
    QObject context;
    int wakeUps = 0;
};

TEST_F(SystemTickClockTest, AWaitSleepsInTheEventLoopInsteadOfSpinning) {
    bool timerRan = false;
    QTimer::singleShot(10, &context, [&] { timerRan = true; });
    const std::uint32_t start = host.tickCount();
    Platform::waitProcessingEvents(60);
    const std::uint32_t passed = host.tickCount() - start;

    EXPECT_GE(passed, 60u);
    EXPECT_TRUE(timerRan) << "a timer runs inside the wait";
    // The first round, the timer's turn and the end of the wait; a spin
    // woke hundreds of times.
    EXPECT_LE(wakeUps, 8);
}

TEST_F(SystemTickClockTest, AWaitOfNoTimeHandlesWhatIsPendingAndReturns) {
    bool ran = false;
    QTimer::singleShot(0, &context, [&] { ran = true; });
    Platform::waitProcessingEvents(0);
    EXPECT_TRUE(ran);
    EXPECT_LE(wakeUps, 2);
}

}  // namespace
