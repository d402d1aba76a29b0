#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <vector>

#include "DisplayTestData.h"
#include "app/DateTimeSerial.h"
#include "display/AutoRepeat.h"
#include "display/Class_SUB_DATE.h"
#include "display/GraphInteraction.h"
#include "display/GraphSeriesCopies.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_SECOND;

// The fake clock stands still unless a test moves it; the repeat timer fires
// when the time it waits for has passed on that clock.
class RepeatClockTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        clock.step = 0;
    }

    // Lets `timer` fire on the fake clock until `until` (exclusive), calling
    // `fire` each time; records the tick of every step `steps()` counts.
    void RunTimer(QTimer* timer, std::uint32_t until, const std::function<void()>& fire,
                  const std::function<int()>& steps) {
        while (timer->isActive()) {
            const std::uint32_t due = clock.tick + static_cast<std::uint32_t>(timer->interval());
            if (static_cast<std::int32_t>(until - due) <= 0) break;
            clock.tick = due;
            const int before = steps();
            fire();
            for (int k = before; k < steps(); ++k) stepTicks.push_back(clock.tick);
        }
        clock.tick = until;
    }

    std::vector<std::uint32_t> stepTicks;
};

// ---- the repeat on its own --------------------------------------------------

class AutoRepeatTest : public RepeatClockTest {
  protected:
    // Holds `button` from the clock's present tick for `ms`.
    void Hold(int ms) {
        const std::uint32_t start = clock.tick;
        repeat.Press(&button, [this] {
            stepTicks.push_back(clock.tick);
            clock.tick += stepCost;
        });
        RunTimer(
            repeat.RepeatTimer(), start + static_cast<std::uint32_t>(ms),
            [this] { repeat.RepeatTimer_Timer(); }, [] { return 0; });
        repeat.Release();
    }

    std::vector<std::uint32_t> Offsets(std::uint32_t start) const {
        std::vector<std::uint32_t> v;
        for (const std::uint32_t t : stepTicks) v.push_back(t - start);
        return v;
    }

    QWidget button;
    AutoRepeat repeat;
    std::uint32_t stepCost = 0;
};

TEST_F(AutoRepeatTest, AClickRunsOneStepAndHoldingASecondRunsEleven) {
    button.show();
    Hold(100);
    EXPECT_EQ(stepTicks, std::vector<std::uint32_t>{0});
    EXPECT_FALSE(repeat.RepeatTimer()->isActive());

    stepTicks.clear();
    clock.tick = 10000;
    Hold(1000);
    const std::vector<std::uint32_t> expected = {0,   500, 550, 600, 650, 700,
                                                 750, 800, 850, 900, 950};
    EXPECT_EQ(Offsets(10000), expected);
    EXPECT_FALSE(repeat.Pressed());
}

TEST_F(AutoRepeatTest, StepsLongerThanTheIntervalRunBackToBackAcrossTheCounterWrap) {
    button.show();
    const std::uint32_t start = 0xFFFFFF00u;
    clock.tick = start;
    stepCost = 80;
    Hold(800);
    // 0 … 80 the first step, the second at 500 and from then on one as soon
    // as the one before has ended.
    const std::vector<std::uint32_t> expected = {0, 500, 580, 660, 740};
    EXPECT_EQ(Offsets(start), expected);
}

TEST_F(AutoRepeatTest, AButtonThatCanNoLongerHearItsReleaseStopsTheRepeat) {
    const struct {
        const char* name;
        std::function<void(QWidget&)> cut;
    } cases[] = {
        {"disabled", [](QWidget& b) { b.setEnabled(false); }},
        {"hidden", [](QWidget& b) { b.hide(); }},
        {"behind a modal dialog",
         [](QWidget&) {
             auto* dialog = new QDialog;
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->open();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button.setEnabled(true);
        button.show();
        stepTicks.clear();
        int steps = 0;
        repeat.Press(&button, [&] { ++steps; });
        c.cut(button);
        clock.tick += 2000;
        repeat.RepeatTimer_Timer();
        EXPECT_EQ(steps, 1);
        EXPECT_FALSE(repeat.Pressed());
        EXPECT_FALSE(repeat.RepeatTimer()->isActive());
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    }
}

// ---- the nearest point ------------------------------------------------------

TEST(NearestPointTest, ChoosesThePointTheReadOutShows) {
    // Points 12 hours apart at 45000, 45000.5, … (exact binary fractions).
    const double t0 = 45000;
    auto data =
        DisplayTestData::Make({11}, 5, t0, 0.5, [](int, int j) { return static_cast<double>(j); });
    GraphSeriesCopies copies;
    copies.Extract(*data);
    Class_SUB_DATE date;
    const struct {
        const char* name;
        double left, right, t;
        int expected;
    } cases[] = {
        {"between the left edge and the first point", t0 - 1, t0 + 3, t0 - 0.5, 1},
        {"on the first point", t0 - 1, t0 + 3, t0, 1},
        {"half way: the earlier", t0 - 1, t0 + 3, t0 + 0.25, 1},
        {"just past half way", t0 - 1, t0 + 3, t0 + 0.25 + 1.0 / 1024, 2},
        {"on a point", t0 - 1, t0 + 3, t0 + 1, 3},
        {"right of the last point", t0 - 1, t0 + 3, t0 + 2.5, 5},
        {"left of the range", t0 - 1, t0 + 3, t0 - 1.5, 0},
        {"right of the range", t0 - 1, t0 + 3, t0 + 3.5, 0},
        {"every point before the range", t0 + 10, t0 + 11, t0 + 10.5, 0},
        {"every point after the range", t0 - 11, t0 - 10, t0 - 10.5, 0},
        // The point before lies left of the range: the one after, though
        // farther.
        {"point before left of the range", t0 + 0.625, t0 + 1.5, t0 + 0.625, 3},
        // The point after lies right of the range: the one before, though
        // farther.
        {"point after right of the range", t0 + 0.5, t0 + 0.875, t0 + 0.875, 2},
    };
    for (const auto& c : cases) {
        date.Set_DispDate(c.left, c.right);
        date.Base_Date_Set();
        EXPECT_EQ(GraphInteraction::NearestPoint(copies, date, c.t - date.SUB_DATE_BASE_DATE),
                  c.expected)
            << c.name;
    }
    EXPECT_EQ(GraphInteraction::NearestPoint(GraphSeriesCopies(), date, 0), 0) << "no points";
}

TEST(NearestPointTest, FindsThePointAmongHalfAMillion) {
    const double t0 = 45000;
    auto data = DisplayTestData::Make({11}, 500000, t0, ONE_SECOND, [](int, int) { return 0.0; });
    GraphSeriesCopies copies;
    copies.Extract(*data);
    Class_SUB_DATE date;
    date.SetData(data->RecDate);
    date.Base_Date_Set();
    for (const int j : {2, 100, 101, 102, 250001, 499999}) {
        const double t = t0 + (j - 1) * ONE_SECOND + 0.2 * ONE_SECOND;
        EXPECT_EQ(GraphInteraction::NearestPoint(copies, date, t - date.SUB_DATE_BASE_DATE), j);
    }
}

}  // namespace
