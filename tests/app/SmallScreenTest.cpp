/*
 * Runs the whole application on one of two simulated small screens, with settings that place the
 * main window at 1600×1000 pixels before it is made. SetUp picks the screen from the test
 * parameter and installs the window-fitting object before the base fixture builds the main window.
 * prepareSettings writes that placement in twips, which the main window reads as it is
 * constructed. Download clicks the panel's logCommand[1] and spins the event loop until a new data
 * window appears, and inArea maps widgets into the work area's viewport so that rects can be
 * compared. The tests check the main window, data windows, tiling, cascading and dialogs against
 * the screen's available geometry.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QScreen>
#include <QScrollBar>

#include "WholeApplicationTest.h"
#include "display/GraphView.h"
#include "platform/SettingsStore.h"
#include "screen/Twips.h"
#include "support/TestScreens.h"
#include "windows/WindowHelpers.h"

namespace {

// The whole application on a laptop's 1366×768 screen and on a 1280×720 one,
// its main window stored at 1600×1000 on a larger screen before.
class SmallScreenTest : public WholeApplicationTest,
                        public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        // Any parameter other than "laptop" picks the small screen; the instantiation at the end
        // supplies only these two.
        screen = std::string(GetParam()) == "laptop" ? TestScreens::laptop() : TestScreens::small();
        ASSERT_NE(screen, nullptr);
        // The fitting object is made from the application object before
        // WholeApplicationTest::SetUp constructs the main window, so it is in place when the
        // window first shows; the unique_ptr owns what the call returns.
        fitting.reset(WindowHelpers::fitWindowsOnScreens(QCoreApplication::instance()));
        WholeApplicationTest::SetUp();
        // Lets events queued by showing the main window and panel run before a test body reads any
        // geometry.
        QCoreApplication::processEvents();
    }

    void TearDown() override {
        WholeApplicationTest::TearDown();
        // The fitting object is released only after the base TearDown has destroyed the main
        // window, so it outlives every window it acted on.
        fitting.reset();
    }

    void prepareSettings() override {
        // The stored position lies 100, 50 pixels inside the chosen screen, so the window starts
        // on that screen, while the stored size is larger than either screen in both directions.
        const QPoint at = screen->geometry().topLeft() + QPoint(100, 50);
        const struct {
            const char* key;
            double twips;
        } placement[] = {{"SizeW", Twips::fromPixelsX(1600)},
                         {"SizeH", Twips::fromPixelsY(1000)},
                         {"PosiT", Twips::fromPixelsY(at.y())},
                         {"PosiL", Twips::fromPixelsX(at.x())}};
        // Each value is written as the text of a twips number under MainForm; the base SetUp calls
        // prepareSettings before the main window is made.
        for (const auto& p : placement)
            Platform::settings().setValue(u"Tarvik Control"_qs, u"MainForm"_qs,
                                          QString::fromLatin1(p.key), QString::number(p.twips));
    }

    // A downloaded recording's window.
    DataWindow* Download() {
        // The count taken before the click tells the new window apart from those already open.
        const qsizetype before = dataWindows().size();
        panel->logCommand[1]->click();
        // Waits until the transport is idle and a data window has been added; if run gives up
        // after its default 8000 ms, the result is nullptr.
        const bool done = run([&] { return idle() && dataWindows().size() > before; });
        return done ? dataWindows().last() : nullptr;
    }

    // Maps the widget's top-left into the MDI viewport's coordinates and keeps its size, so
    // widgets nested at different depths can be compared with the viewport's rect.
    static QRect inArea(const QWidget* widget, const MainWindow& main) {
        const QWidget* viewport = main.mdiArea()->viewport();
        return QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
    }

    QScreen* screen = nullptr;
    std::unique_ptr<QObject> fitting;
};

TEST_P(SmallScreenTest, TheMainWindowFromALargerScreenFitsThisOne) {
    // frameGeometry includes the window frame, so the whole window, title bar included, has to lie
    // inside the available area.
    const QRect available = screen->availableGeometry();
    EXPECT_TRUE(available.contains(main->frameGeometry()))
        << main->frameGeometry().width() << " x " << main->frameGeometry().height();
    // The width must equal the available width exactly, not merely fit inside it.
    EXPECT_EQ(main->frameGeometry().width(), available.width()) << "as wide as it can be";
}

TEST_P(SmallScreenTest, ADownloadShowsEveryControlWithAllChannelsAndLeavesThePanelFree) {
    ASSERT_NO_FATAL_FAILURE(plugLogger());
    DataWindow* form = Download();
    ASSERT_NE(form, nullptr);
    GraphView& graph = *form->graphView();
    // Channels are numbered from 1; every channel is ticked, so the layout is checked with all of
    // them shown.
    for (int c = 1; c <= graph.channelCount(); ++c) graph.dataDispCheck(c)->setChecked(true);
    QCoreApplication::processEvents();

    // Sub-window geometry is in the viewport's coordinates, so it is compared with the viewport's
    // own rect and not with the screen.
    const QRect area = main->mdiArea()->viewport()->rect();
    // The data window's parent is its MDI sub-window, whose geometry, frame included, is what has
    // to fit.
    const QWidget* sub = form->parentWidget();
    const QWidget* panelWindow = main->loggerPanelWindow();
    EXPECT_TRUE(area.contains(sub->geometry()));
    EXPECT_TRUE(area.contains(panelWindow->geometry()));
    EXPECT_FALSE(sub->geometry().intersects(panelWindow->geometry()))
        << "the panel's buttons stay free";
    // 400 pixels is the smallest sub-window width this test accepts.
    EXPECT_GE(sub->width(), 400);

    // The window needs no scrolling of its own: its save and print buttons,
    // the graph's bar and everything on it are in sight.
    EXPECT_FALSE(form->findChild<QScrollBar*>(u"WindowHScroll"_qs)->isVisible());
    EXPECT_FALSE(form->findChild<QScrollBar*>(u"WindowVScroll"_qs)->isVisible());
    QList<QWidget*> controls{form->fileSaveCommand(), form->printOutCommand(),
                             graph.graphControlPicture()};
    // Hidden children of the graph's control bar are left out; every visible one must lie in the
    // visible part of the window.
    for (QWidget* w : graph.graphControlPicture()->findChildren<QWidget*>())
        if (w->isVisible()) controls.append(w);
    // Only the part of the data window that lies inside the viewport counts, so a control below
    // the viewport's edge fails the check even if it lies inside the window.
    const QRect inside = inArea(form, *main).intersected(area);
    for (const QWidget* w : controls) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_TRUE(inside.contains(inArea(w, *main))) << w->objectName().toStdString();
    }
    // The three graphs fit above the bar, or scroll there.
    EXPECT_TRUE(graph.graphPicture(3)->isVisible());
    // When the graph shows its own vertical scroll bar, graph 3 may extend past the bar and the
    // bottom check is skipped.
    if (!graph.gVScroll()->isVisible()) {
        EXPECT_LE(graph.graphPicture(3)->geometry().bottom(), graph.graphControlPicture()->y());
    }
}

TEST_P(SmallScreenTest, TileAndCascadeLeaveThePanelWholeAndTheUsualSizeStored) {
    ASSERT_NO_FATAL_FAILURE(plugLogger());
    DataWindow* first = Download();
    DataWindow* second = Download();
    ASSERT_TRUE(first && second);
    auto* a = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    auto* b = qobject_cast<QMdiSubWindow*>(second->parentWidget());
    QMdiSubWindow* panelWindow = main->loggerPanelWindow();
    const QSize panelSize = panelWindow->size();
    const QRect area = main->mdiArea()->viewport()->rect();
    // A data window's usual size is nine tenths of the work area; beside the
    // panel it opens as wide as the room there.
    const QSize usual(Twips::toPixelsX(Twips::fromPixelsX(area.width()) * 0.9),
                      Twips::toPixelsY(Twips::fromPixelsY(area.height()) * 0.9));
    // Room beside the panel is the viewport width less the panel's right edge; right() is
    // inclusive, hence the extra 1. For example, a width of 1300 with the panel's right edge at
    // 299 gives 1000.
    const int beside = area.width() - panelWindow->geometry().right() - 1;
    // The room beside the panel must be narrower than the usual width; otherwise the checks below
    // could not tell an opening beside the panel from one at the usual size.
    ASSERT_LT(beside, usual.width());
    // The first download opens as wide as the room beside the panel, not at its usual width.
    EXPECT_EQ(a->width(), beside);

    // Triggers the tiling action, found by its object name, as the window menu would.
    main->findChild<QAction*>(u"MENU_TOOL_WINDOW_TITLE_LINE"_qs)->trigger();
    QCoreApplication::processEvents();
    // Tiling keeps the panel's size and puts it at the work area's top-left, and the data windows
    // share the rest at full height.
    EXPECT_EQ(panelWindow->size(), panelSize);
    EXPECT_EQ(panelWindow->pos(), area.topLeft());
    for (const QMdiSubWindow* w : {a, b}) {
        EXPECT_FALSE(w->geometry().intersects(panelWindow->geometry()));
        EXPECT_EQ(w->height(), area.height());
        EXPECT_TRUE(area.contains(w->geometry()));
    }
    // The two data windows lie side by side without overlapping.
    EXPECT_FALSE(a->geometry().intersects(b->geometry()));

    // Cascaded, each at its usual size again, one a title bar below the other.
    main->findChild<QAction*>(u"MENU_TOOL_WINDOW_CASCADE"_qs)->trigger();
    QCoreApplication::processEvents();
    // StackingOrder lists windows from back to front, so each later window must lie further right
    // and further down than the one before.
    const QList<QMdiSubWindow*> stack = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = 1; i < stack.size(); ++i) {
        EXPECT_GT(stack[i]->y(), stack[i - 1]->y());
        EXPECT_GT(stack[i]->x(), stack[i - 1]->x());
    }
    EXPECT_EQ(a->width(), usual.width());
    EXPECT_EQ(b->width(), usual.width());
    // Height is checked only loosely, as more than half the usual height.
    EXPECT_GT(b->height(), usual.height() / 2);
    EXPECT_EQ(panelWindow->size(), panelSize);

    // Tiled again and closed: the stored size is the usual one, and the next
    // window opens at it as far as the room beside the panel allows.
    main->findChild<QAction*>(u"MENU_TOOL_WINDOW_TITLE_LINE"_qs)->trigger();
    QCoreApplication::processEvents();
    // After tiling again, b is narrower than the room beside the panel, so its size when closed
    // differs from the usual one and the stored value shows which of the two is kept.
    ASSERT_LT(b->width(), beside);
    // fileSaveFlag is set before close(), which the next check expects to return true.
    second->baseData()->fileSaveFlag = true;
    EXPECT_TRUE(b->close());
    const QString stored =
        Platform::settings().value(u"Tarvik Control"_qs, u"DataForm"_qs, u"SizeW"_qs);
    // The stored width is read back as twips and turned into pixels; it must match the usual
    // width, not the tiled width b had when it closed.
    EXPECT_EQ(Twips::toPixelsX(stored.toDouble()), usual.width());
    DataWindow* third = Download();
    ASSERT_NE(third, nullptr);
    // The third window opens at the room beside the panel, which was asserted above to be narrower
    // than the stored usual width.
    EXPECT_EQ(third->parentWidget()->width(), beside);
    EXPECT_FALSE(third->parentWidget()->geometry().intersects(panelWindow->geometry()));
}

TEST_P(SmallScreenTest, ADialogLargerThanTheScreenOpensWithinIt) {
    const QRect available = screen->availableGeometry();
    QDialog resizable(main.get());
    // 1700×1100 exceeds both screens in each direction, so the dialog has to be shrunk and moved
    // to fit.
    resizable.resize(1700, 1100);
    resizable.move(available.topLeft() + QPoint(300, 200));
    resizable.show();
    EXPECT_TRUE(available.contains(resizable.frameGeometry()));

    // A dialog of fixed size cannot shrink: its title bar is in sight.
    QDialog fixed(main.get());
    // A fixed size cannot shrink, and 1500×900 exceeds both screens, so only its position can
    // change.
    fixed.setFixedSize(1500, 900);
    fixed.move(available.topLeft() + QPoint(300, 200));
    fixed.show();
    EXPECT_EQ(fixed.size(), QSize(1500, 900));
    // The dialog is moved to the available area's top-left so that its title bar shows.
    EXPECT_EQ(fixed.frameGeometry().topLeft(), available.topLeft());

    // One that fits stays where it was put.
    QDialog small(main.get());
    small.resize(300, 200);
    small.move(available.topLeft() + QPoint(300, 200));
    small.show();
    // 300×200 at an offset of 300, 200 fits on both screens, so pos() must equal the requested
    // position exactly.
    EXPECT_EQ(small.pos(), available.topLeft() + QPoint(300, 200));
}

// The lambda names each instance after its parameter, giving test names that end in laptop and
// small.
INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest, ::testing::Values("laptop", "small"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
