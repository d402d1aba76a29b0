#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <vector>

#include "core/DateTimeSerial.h"
#include "data/LoggerStatus.h"
#include "display/DisplayTestData.h"
#include "graph_axis/OverlayLayout.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_MINUTE;
using DateTimeSerial::ONE_SECOND;

// Two fridges a week apart: A logs every second from the common start, B
// every ten seconds from seven days later; a voltage set has nothing to
// compare with them.
struct Sets {
    std::shared_ptr<DataSet> a =
        DisplayTestData::make({11, 13, 14}, 61, DisplayTestData::start(), ONE_SECOND,
                              [](int c, int j) { return c == 2 ? 50.0 : 4.0 + j * 0.01; });
    std::shared_ptr<DataSet> b = DisplayTestData::make(
        {11}, 31, DisplayTestData::start() + 7, 10 * ONE_SECOND,
        [](int, int j) { return 6.0 - j * 0.1; }, 2);
    std::shared_ptr<DataSet> volts = DisplayTestData::make(
        {16}, 5, DisplayTestData::start(), ONE_SECOND, [](int, int j) { return j * 1.0; });

    OverlayLayout layout() const {
        OverlayLayout l;
        l.addSet(a);
        l.addSet(b);
        l.addSet(volts);
        l.setUnit(DataKind::kindUnit(11));
        return l;
    }
};

// The voltage kind reads its data conversion from the settings.
using OverlayLayoutTest = PlatformTest;

TEST_F(OverlayLayoutTest, OnlyChannelsOfTheChosenUnitAreOfferedBothOfASetThatHasTwo) {
    Sets s;
    s.b->hardStatus->remark = QStringLiteral("fridge-b.csv");
    OverlayLayout layout = s.layout();
    EXPECT_EQ(layout.quantities(), (QStringList{DataKind::kindUnit(11), DataKind::kindUnit(13),
                                                DataKind::kindUnit(16)}));
    // Temperature and dew point of A, temperature of B; not humidity or volts.
    ASSERT_EQ(layout.lines().size(), 3u);
    const struct {
        int set;
        int channel;
        int colour;
    } expected[] = {{0, 1, 0}, {0, 3, 1}, {1, 1, 2}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(layout.lines()[k].set, expected[k].set) << k;
        EXPECT_EQ(layout.lines()[k].channel, expected[k].channel) << k;
        EXPECT_EQ(layout.lines()[k].colour, expected[k].colour) << k;
        EXPECT_TRUE(layout.lines()[k].ticked) << k;
    }
    EXPECT_TRUE(layout.quantityTitle(DataKind::kindUnit(11))
                    .endsWith(u'[' + DataKind::kindUnit(11) + u']'));
    // The legend names the channel, the file or the logger, and the start.
    EXPECT_EQ(layout.set(1).source(), QStringLiteral("fridge-b.csv"));
    EXPECT_EQ(layout.set(0).source(), s.a->hardStatus->loggerNameText());
    EXPECT_EQ(layout.set(1).startText(), s.b->firstTimeText());
    EXPECT_EQ(layout.lineTitle(1), s.a->dataValue(3)->kind.title());

    layout.setUnit(DataKind::kindUnit(16));
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_EQ(layout.lines()[0].set, 2);
}

TEST_F(OverlayLayoutTest, ByClockSetsKeepTheirTimesByStartEachBeginsAtTheBase) {
    Sets s;
    OverlayLayout layout = s.layout();
    const double startA = DisplayTestData::start();
    const double startB = startA + 7;
    EXPECT_EQ(layout.offset(0), 0);
    EXPECT_EQ(layout.offset(1), 0);
    auto extent = layout.timeExtent();
    ASSERT_TRUE(extent);
    EXPECT_DOUBLE_EQ(extent->first, startA);
    EXPECT_DOUBLE_EQ(extent->second, startB + 300 * ONE_SECOND);

    layout.setAlignment(OverlayAlignment::Start);
    EXPECT_DOUBLE_EQ(layout.offset(0) + startA, OverlayLayout::ELAPSED_BASE);
    EXPECT_DOUBLE_EQ(layout.offset(1) + startB, OverlayLayout::ELAPSED_BASE);
    extent = layout.timeExtent();
    ASSERT_TRUE(extent);
    EXPECT_DOUBLE_EQ(extent->first, OverlayLayout::ELAPSED_BASE);
    // B's five minutes are the longer run.
    EXPECT_NEAR(extent->second - OverlayLayout::ELAPSED_BASE, 300 * ONE_SECOND, 1e-9);

    // Thirty seconds in, each set reads its own point thirty seconds in:
    // A's 31st (every second), B's 4th (every ten seconds).
    const double t = OverlayLayout::ELAPSED_BASE + 30 * ONE_SECOND;
    const OverlayReading a = layout.readAt(0, t);
    const OverlayReading b = layout.readAt(2, t);
    EXPECT_EQ(a.point, 31);
    EXPECT_DOUBLE_EQ(a.value, 4.0 + 31 * 0.01);
    EXPECT_EQ(b.point, 4);
    EXPECT_DOUBLE_EQ(b.value, 6.0 - 4 * 0.1);
    EXPECT_NEAR(b.axisTime, t, 1e-9);
    EXPECT_EQ(layout.timeLabels(OverlayLayout::ELAPSED_BASE + 1 + ONE_MINUTE * 90).first,
              GraphMarkers::durationText(1 + ONE_MINUTE * 90));
    EXPECT_TRUE(layout.timeLabels(t).second.isEmpty());

    // By clock the same time of the axis is a time of day: B has no point
    // near A's start, a week before its first, and reads nothing.
    layout.setAlignment(OverlayAlignment::Clock);
    EXPECT_EQ(layout.readAt(2, startA + 30 * ONE_SECOND).point, 0);
    EXPECT_EQ(layout.readAt(0, startA + 30 * ONE_SECOND).point, 31);
    EXPECT_EQ(layout.timeLabels(startA).first,
              DateTimeSerial::format(startA, QStringLiteral("yyyy/mm/dd")));
}

TEST_F(OverlayLayoutTest, FittingCoversEveryDrawnLineAndUntickedOnesDrawNothing) {
    Sets s;
    OverlayLayout layout = s.layout();
    layout.setAlignment(OverlayAlignment::Start);
    TimeAxis date;
    ValueAxis value;
    layout.fit(date, value);
    EXPECT_DOUBLE_EQ(date.shownStart, OverlayLayout::ELAPSED_BASE);
    EXPECT_NEAR(date.shownEnd, OverlayLayout::ELAPSED_BASE + 300 * ONE_SECOND, 1e-9);
    // Lowest and highest both B's (2.9 and 5.9), with a channel fit's margin.
    ValueAxis expected;
    expected.setDispDataValAddBrank(6.0 - 31 * 0.1, 6.0 - 0.1);
    EXPECT_DOUBLE_EQ(value.shownBottom, expected.shownBottom);
    EXPECT_DOUBLE_EQ(value.shownTop, expected.shownTop);

    layout.setTicked(2, false);
    EXPECT_EQ(layout.drawnLines(), (std::vector<int>{0, 1}));
    layout.fit(date, value);
    EXPECT_NEAR(date.shownEnd, OverlayLayout::ELAPSED_BASE + 60 * ONE_SECOND, 1e-9);
}

// A missing point or an infinity is a gap in its line and takes no room on
// the value axis.
TEST_F(OverlayLayoutTest, FittingLeavesOutValuesThatAreNoFiniteNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> first = {nan, 4, inf, 5};
    const std::vector<double> second = {-inf, 6, nan};
    OverlayLayout layout;
    layout.addSet(DisplayTestData::make({11}, 4, DisplayTestData::start(), ONE_SECOND,
                                        [&](int, int j) { return first[j - 1]; }));
    layout.addSet(DisplayTestData::make({11}, 3, DisplayTestData::start(), ONE_SECOND,
                                        [&](int, int j) { return second[j - 1]; }));
    layout.addSet(DisplayTestData::make({11}, 2, DisplayTestData::start(), ONE_SECOND,
                                        [&](int, int) { return nan; }));
    layout.setUnit(DataKind::kindUnit(11));
    TimeAxis date;
    ValueAxis value;
    layout.fit(date, value);
    ValueAxis expected;
    expected.setDispDataValAddBrank(4, 6);
    EXPECT_DOUBLE_EQ(value.shownBottom, expected.shownBottom);
    EXPECT_DOUBLE_EQ(value.shownTop, expected.shownTop);
}

TEST_F(OverlayLayoutTest, ASetThatGoesTakesItsLinesOthersKeepTheirColours) {
    Sets s;
    OverlayLayout layout = s.layout();
    EXPECT_FALSE(layout.addSet(s.a)) << "a set is laid over the others once";
    EXPECT_TRUE(layout.removeSet(s.a.get()));
    EXPECT_FALSE(layout.removeSet(s.a.get()));
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_EQ(layout.lines()[0].set, 0);
    EXPECT_EQ(layout.lines()[0].colour, 2);
    EXPECT_EQ(layout.indexOf(s.b.get()), 0);
    // A set coming back gets the free colours.
    layout.addSet(s.a);
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(layout.lines()[1].colour, 0);
    EXPECT_EQ(layout.lines()[2].colour, 1);
}

// An 84-second recording and, an hour later, a second one of ten seconds in
// the same set, a point a second: the set reads only where it has a point
// within one interval, never its nearest point hours away.
TEST_F(OverlayLayoutTest, ASetReadsOnlyWithinItsTimeAndOneIntervalOfTheCursor) {
    const double start = DisplayTestData::start();
    const std::shared_ptr<DataSet> data = DisplayTestData::make(
        {11}, 85, start, ONE_SECOND, [](int, int j) { return 20.0 + j * 0.01; });
    data->appendData(*DisplayTestData::make({11}, 10, start + 1.0 / 24, ONE_SECOND,
                                            [](int, int) { return 30.0; }));
    OverlayLayout layout;
    layout.addSet(data);
    layout.setUnit(DataKind::kindUnit(11));
    ASSERT_EQ(layout.lines().size(), 1u);
    const struct {
        const char* where;
        double t;
        int point;
    } cases[] = {
        {"thirty seconds in", start + 30 * ONE_SECOND, 31},
        {"at the last point of the first recording", start + 84 * ONE_SECOND, 85},
        {"within an interval after it", start + 84.8 * ONE_SECOND, 85},
        {"in the gap, far from both recordings", start + 30 * ONE_MINUTE, 0},
        {"in the second recording", start + 1.0 / 24 + 2 * ONE_SECOND, 88},
        {"hours after the last point", start + 4.0 / 24 + 35 * ONE_MINUTE + 47 * ONE_SECOND, 0},
        {"before the first point", start - 0.5 * ONE_SECOND, 0},
        {"a day before", start - 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(layout.readAt(0, c.t).point, c.point);
    }
    // A marker reads by the same rule; between the markers all is counted.
    const GraphMarkers::ChannelReading markers =
        layout.readMarkers(0, start + 10 * ONE_SECOND, start + 4.0 / 24);
    EXPECT_EQ(markers.pointA, 11);
    EXPECT_TRUE(markers.valueA);
    EXPECT_EQ(markers.pointB, 0);
    EXPECT_FALSE(markers.valueB);
    EXPECT_FALSE(markers.delta);
    EXPECT_EQ(markers.between.count, 85 - 10 + 10);
}

// However the lines came to be drawn, however many there are, every drawn
// line has a style no other drawn line has, by one rule for every quantity.
TEST_F(OverlayLayoutTest, LinesDrawnTogetherAlwaysHaveStylesOfTheirOwn) {
    // Four sets of five temperatures each: twenty lines; and a humidity set.
    std::vector<std::shared_ptr<DataSet>> sets;
    for (int k = 0; k < 4; ++k)
        sets.push_back(DisplayTestData::make({11, 11, 11, 11, 11}, 5, DisplayTestData::start() + k,
                                             ONE_SECOND, [k](int c, int) { return 10.0 * k + c; }));
    const std::shared_ptr<DataSet> humidity = DisplayTestData::make(
        {13}, 5, DisplayTestData::start(), ONE_SECOND, [](int, int) { return 50.0; });
    const QString celsius = DataKind::kindUnit(11);
    const struct {
        const char* how;
        std::function<void(OverlayLayout&)> build;
        bool all;  // every line drawn: the styles are the first twenty
    } cases[] = {
        {"offered at once",
         [&](OverlayLayout& l) {
             for (const auto& s : sets) l.addSet(s);
             l.setUnit(celsius);
         },
         true},
        {"added one set after another",
         [&](OverlayLayout& l) {
             l.addSet(sets[0]);
             l.setUnit(celsius);
             for (std::size_t k = 1; k < sets.size(); ++k) l.addSet(sets[k]);
         },
         true},
        {"another quantity and back",
         [&](OverlayLayout& l) {
             l.addSet(humidity);
             for (const auto& s : sets) l.addSet(s);
             l.setUnit(DataKind::kindUnit(13));
             l.setUnit(celsius);
         },
         true},
        {"unticked, sets added, ticked again",
         [&](OverlayLayout& l) {
             l.addSet(sets[0]);
             l.addSet(sets[1]);
             l.setUnit(celsius);
             for (int k = 0; k < 5; ++k) l.setTicked(k, false);
             l.addSet(sets[2]);
             l.addSet(sets[3]);
             for (int k = 0; k < 5; ++k) l.setTicked(k, true);
         },
         true},
        {"some unticked",
         [&](OverlayLayout& l) {
             for (const auto& s : sets) l.addSet(s);
             l.setUnit(celsius);
             for (int k = 0; k < 20; k += 3) l.setTicked(k, false);
             l.setTicked(6, true);
         },
         false},
        {"a set gone and come back",
         [&](OverlayLayout& l) {
             for (const auto& s : sets) l.addSet(s);
             l.setUnit(celsius);
             l.removeSet(sets[1].get());
             l.addSet(sets[1]);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        OverlayLayout layout;
        c.build(layout);
        std::set<int> styles;
        for (const int k : layout.drawnLines()) {
            const int style = layout.lines()[static_cast<std::size_t>(k)].colour;
            EXPECT_GE(style, 0) << k;
            EXPECT_TRUE(styles.insert(style).second) << "line " << k << " shares style " << style;
        }
        if (c.all) {
            EXPECT_EQ(layout.drawnLines().size(), 20u);
            EXPECT_EQ(styles.size(), 20u);
            EXPECT_EQ(*styles.rbegin(), 19);
        }
        for (const OverlayLine& line : layout.lines())
            EXPECT_TRUE(line.ticked || line.colour == -1) << "an unticked line holds no style";
    }
}

TEST_F(OverlayLayoutTest, AGrowingSetIsCopiedOnlyForWhatItGained) {
    Sets s;
    OverlayLayout layout = s.layout();
    const std::shared_ptr<DataSet> more =
        DisplayTestData::make({11, 13, 14}, 10, DisplayTestData::start() + 61 * ONE_SECOND,
                              ONE_SECOND, [](int, int) { return 9.0; });
    s.a->appendData(*more);
    EXPECT_EQ(layout.set(0).copies().size(), 61);
    layout.set(0).extractAdded();
    EXPECT_EQ(layout.set(0).copies().size(), 71);
    EXPECT_DOUBLE_EQ(layout.readAt(0, DisplayTestData::start() + 70 * ONE_SECOND).value, 9.0);
    EXPECT_DOUBLE_EQ(layout.valueExtent()->second, 9.0);
}

}  // namespace
