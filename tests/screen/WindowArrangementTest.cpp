/*
 * Tests the WindowArrangement layout functions on a 1200 × 600 area, with 400 × 300 as the
 * smallest usable window. tile lays out a stack in which fixed windows keep their size, cascade
 * steps windows diagonally, placeNewWindow finds room beside a panel, and fitInto brings a framed
 * window onto a screen. Each function maps rectangles and sizes to rectangles, and each is checked
 * case by case against exact results.
 */
#include <gtest/gtest.h>

#include "screen/WindowArrangement.h"

namespace {

using namespace WindowArrangement;

// Formats a rectangle as x,y wxh for failure messages.
std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

const QRect AREA(0, 0, 1200, 600);
// The smallest width and height a window may be given; a side of the panel with less room than
// this is not used.
const QSize USABLE(400, 300);

// The fixed panel keeps its size at the top left, and the other windows split the width beside it
// at full height. For example, 1200 − 520 = 680 shared by three is 226 with 2 left over, so the
// first two get 227. Results come back in input order.
TEST(WindowArrangement, TileKeepsFixedWindowsAtTheirSizeAndSharesTheRest) {
    const QSize panel(520, 350);
    const struct {
        const char* what;
        QList<TiledWindow> windows;
        QList<QRect> want;
    } cases[] = {
        {"data windows alone share the width",
         {{{300, 200}, false}, {{900, 500}, false}, {{10, 10}, false}},
         {{0, 0, 400, 600}, {400, 0, 400, 600}, {800, 0, 400, 600}}},
        {"the panel leftmost at its size, wherever it stands in the stack",
         {{{300, 200}, false}, {panel, true}, {{900, 500}, false}},
         {{520, 0, 340, 600}, {0, 0, 520, 350}, {860, 0, 340, 600}}},
        {"odd pixels go to the first windows",
         {{panel, true}, {{1, 1}, false}, {{1, 1}, false}, {{1, 1}, false}},
         {{0, 0, 520, 350}, {520, 0, 227, 600}, {747, 0, 227, 600}, {974, 0, 226, 600}}},
        {"too little beside the panel: the room below it",
         {{{1000, 200}, true}, {{300, 200}, false}},
         {{0, 0, 1000, 200}, {0, 200, 1200, 400}}},
        {"no usable room beside or below: the whole area",
         {{{1000, 500}, true}, {{300, 200}, false}},
         {{0, 0, 1000, 500}, {0, 0, 1200, 600}}},
        {"the panel alone", {{panel, true}}, {{0, 0, 520, 350}}},
    };
    // Beside a 1000-wide panel only 200 columns remain, under the usable 400, so the other windows
    // take the 400 rows below it. Beside a 500-high panel of the same width only 100 rows remain
    // below, so they cover the whole area.
    for (const auto& c : cases) {
        const QList<QRect> got = tile(AREA, c.windows, USABLE);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.want[i]) << c.what << ": window " << i << " " << Text(got[i]);
    }
    // An empty area gives no rectangles at all.
    EXPECT_TRUE(tile(QRect(), {{{300, 200}, false}}, USABLE).isEmpty());
}

// Each window moves 100 down and right and is cut at the bottom edge. At y = 400 a window keeps
// 200 of its 400, exactly half, but at 500 it would keep only 100, so the sixth starts again at
// 0,0. An oversized window is cut to the area from its position, giving 1100 × 500 at 100,100.
TEST(WindowArrangement, CascadeKeepsTheUsualSizeAndStartsAgainWhereItWouldLoseHalf) {
    const QSize usual(700, 400);
    const QList<QRect> got =
        cascade(AREA, {usual, usual, usual, usual, usual, usual, {2000, 900}}, 100);
    const QList<QRect> want = {
        {0, 0, 700, 400},      {100, 100, 700, 400},
        {200, 200, 700, 400},  {300, 300, 700, 300},  // cut by the bottom edge, by less than half
        {400, 400, 700, 200},                         // by half
        {0, 0, 700, 400},       // it would keep less than half: the row starts again
        {100, 100, 1100, 500},  // larger than the area: as large as the area allows
    };
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << i << " " << Text(got[i]);
    EXPECT_TRUE(cascade(QRect(), {usual}, 100).isEmpty());
}

// The side with most room wins: right of a 520-wide panel 680 columns remain, so 1080 is cut to
// 680. Beside a 1000-wide panel only 200 remain, under the usable width, so the window goes below
// it into 450 rows. Corners already taken push it on in steps of 30, here to 580,60, where it is
// cut to 620 wide.
TEST(WindowArrangement, ANewWindowTakesTheSideOfThePanelWithTheMostRoom) {
    const QSize wanted(1080, 540);
    const struct {
        const char* what;
        QRect panel;
        QSize wanted;
        QList<QPoint> taken;
        QRect want;
    } cases[] = {
        {"right of the panel, cut to the room there",
         {0, 0, 520, 350},
         wanted,
         {},
         {520, 0, 680, 540}},
        {"below a wide, low panel", {0, 0, 1000, 150}, wanted, {}, {0, 150, 1080, 450}},
        {"left of a panel moved to the right", {800, 0, 400, 500}, wanted, {}, {0, 0, 800, 540}},
        {"a small window keeps its size", {0, 0, 520, 350}, {300, 200}, {}, {520, 0, 300, 200}},
        {"moves on from a window already there",
         {0, 0, 520, 350},
         wanted,
         {{520, 0}, {550, 30}},
         {580, 60, 620, 540}},
        {"no usable side: the top left, over the panel",
         {100, 100, 1000, 400},
         wanted,
         {},
         {0, 0, 1080, 540}},
        {"no panel: the top left", {}, wanted, {}, {0, 0, 1080, 540}},
        {"a panel outside the area counts for nothing",
         {2000, 0, 520, 350},
         wanted,
         {},
         {0, 0, 1080, 540}},
    };
    // A panel inset by 100 on every side leaves no side of usable size, and a null panel or one
    // outside the area leaves nothing to avoid. In each of these cases the window goes to the top
    // left at its wanted size.
    for (const auto& c : cases) {
        const QRect got = placeNewWindow(AREA, c.panel, c.wanted, USABLE, c.taken, 30);
        EXPECT_EQ(got, c.want) << c.what << ": " << Text(got);
    }
}

// The window with its frame must lie on the screen. A larger window is cut to 1366 − 4 by 768 − 22
// at 802,20. One past the right edge moves left until its right frame ends at 2166, so 1564 + 600
// + 2. One above the screen moves down to 20 so that its title bar shows.
TEST(WindowArrangement, FitIntoKeepsWhatFitsAndMovesInByAsLittleAsItTakes) {
    const QRect screen(800, 0, 1366, 768);
    const QMargins frame(2, 20, 2, 2);
    const struct {
        const char* what;
        QRect window;
        QRect want;
    } cases[] = {
        {"fits: unchanged", {900, 100, 600, 400}, {900, 100, 600, 400}},
        {"from a larger screen: cut to the screen with its frame",
         {800, 0, 1600, 1000},
         {802, 20, 1362, 746}},
        {"past the right edge: moved left", {1900, 100, 600, 400}, {1564, 100, 600, 400}},
        {"above the screen: moved down under its title bar",
         {1000, -300, 600, 400},
         {1000, 20, 600, 400}},
        {"left of the screen, on no screen: moved right",
         {-2000, 300, 600, 400},
         {802, 300, 600, 400}},
    };
    for (const auto& c : cases) {
        const QRect got = fitInto(screen, c.window, frame);
        EXPECT_EQ(got, c.want) << c.what << ": " << Text(got);
    }
    // With a null screen there is nothing to fit into, so the window comes back unchanged.
    EXPECT_EQ(fitInto(QRect(), QRect(1, 2, 3, 4)), QRect(1, 2, 3, 4));
}

}  // namespace
