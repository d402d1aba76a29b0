/*
 * Tests the main window end to end through the shared fixture. The areas covered are the menus and
 * timers after loading, the Window menu's ten slots and the order of its window list, tiling, the
 * window placement stored in the settings in twips, closing, and the busy state with its progress
 * window. Files are opened through the dialog, the recent list and drops, and the menus open
 * further dialogs. Fakes stand in for file dialogs, message boxes, modal dialogs and the shell, so
 * each test queues answers and then checks what was asked. Most tests call the window check
 * directly instead of waiting for its 100 ms timer, because the menus and the window list change
 * only when it runs.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <limits>
#include <utility>

#include "MainWindowTestSupport.h"
#include "app/ProgressWindow.h"
#include "app/RatePictureBox.h"
#include "app/SettingsDialog.h"
#include "app/WindowListDialog.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/DataFileDialogs.h"
#include "data/LoggerStatus.h"
#include "display/DataWindow.h"
#include "display/DisplayTestData.h"
#include "display/GraphView.h"
#include "display/OverlayWindow.h"
#include "files/RecentFiles.h"
#include "link/StatusCopies.h"
#include "platform/QtSettingsStore.h"
#include "platform/SettingsStore.h"
#include "screen/Twips.h"
#include "screen/WindowPlacement.h"
#include "windows/DataWindowInterface.h"

namespace {

QList<QAction*> windowSlots(const MainWindow& f) {
    // All ten window slots share one object name; the tests index the result as slots 1 to 10 in
    // menu order.
    return f.findChildren<QAction*>(QStringLiteral("MENU_TOOL_WINDOW_OpenDataForm"));
}

QAction* entry(const MainWindow& f, const char* name) {
    return f.findChild<QAction*>(QString::fromLatin1(name));
}

// Turns a window list into its titles so orders can be compared as plain strings.
QStringList captions(const QList<QMdiSubWindow*>& windows) {
    QStringList out;
    for (const QMdiSubWindow* w : windows) out.append(w->windowTitle());
    return out;
}

// Reads one key of the main window's stored placement, in the same settings group the window
// writes on closing.
QString stored(const char* key) {
    return Platform::settings().value(u"Tarvik Control"_qs, u"MainForm"_qs,
                                      QString::fromLatin1(key));
}

TEST_F(MainWindowTest, LoadSetsCaptionMenusAndTimers) {
    MainWindow& f = makeForm();
    EXPECT_EQ(f.windowTitle(), ApplicationStatus::appTitle());
    const Catalogue& l = catalogue();
    const struct {
        const char* name;
        QString caption;
    } menus[] = {{"MENU_MAIN_FILE", l.LANG_0054()},
                 {"MENU_MAIN_TOOL", l.LANG_0047()},
                 {"MENU_MAIN_WINDOW", l.LANG_0036()},
                 {"MENU_MAIN_VERSION", l.LANG_0053()}};
    for (const auto& m : menus) {
        const QMenu* menu = f.findChild<QMenu*>(QString::fromLatin1(m.name));
        ASSERT_NE(menu, nullptr) << m.name;
        EXPECT_EQ(menu->title(), m.caption) << m.name;
    }
    const struct {
        const char* name;
        QString caption;
    } entries[] = {{"MENU_FILE_OPEN", l.LANG_0048()},
                   {"MENU_FILE_END", l.LANG_0094()},
                   {"MENU_TOOL_APP_SETTING", l.LANG_0100()},
                   {"MENU_TOOL_WINDOW_TITLE_LINE", l.LANG_0097()},
                   {"MENU_TOOL_WINDOW_CASCADE", l.LANG_0095()},
                   {"MENU_TOOL_WINDOW_WindowSelectForm", l.LANG_0037()},
                   {"MENU_TOOL_VERSION_DISP", l.LANG_0033()},
                   {"MENU_TOOL_VERSION_KTW_WEB_PAGE", l.LANG_0023()},
                   {"MuneTarvikControl", l.LANG_0021()}};
    for (const auto& e : entries) {
        const QAction* a = entry(f, e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), e.caption) << e.name;
    }
    // Separators are looked up by object name like any other entry, so they must be named actions,
    // not anonymous ones.
    EXPECT_TRUE(entry(f, "MENU_FILE_SEPA")->isSeparator());
    EXPECT_TRUE(entry(f, "MENU_TOOL_WINDOW_SEPA")->isSeparator());
    EXPECT_TRUE(entry(f, "MENU_TOOL_VERSION_KTW_WEB_PAGE")->isVisible());
    EXPECT_TRUE(f.menuBar()->actions().contains(entry(f, "MuneTarvikControl")));
    // The Window menu always holds ten slot actions; the window check shows, hides and fills them
    // instead of creating them.
    EXPECT_EQ(windowSlots(f).size(), 10);

    const QTimer* window = f.findChild<QTimer*>(u"WindowCheckTimer"_qs);
    EXPECT_TRUE(window->isActive());
    EXPECT_EQ(window->interval(), 100);
    EXPECT_EQ(f.findChild<QTimer*>(u"HardCheckTimer"_qs)->interval(), 100);
    // The progress timer starts only with the busy state (see
    // BusyDisablesTheWindowAndShowsDownloadProgress).
    EXPECT_FALSE(f.progressRatioTimer()->isActive());
}

TEST_F(MainWindowTest, ConnectionTimerRunsFromLoadOn) {
    // A plain window without the fixture's setup already has the connection timer running, so the
    // timer starts in the constructor, not on show.
    MainWindow f;
    const QTimer* timer = f.findChild<QTimer*>(u"HardCheckTimer"_qs);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
}

TEST_F(MainWindowTest, PanelAndElevenDataWindowsFillTheTenSlots) {
    MainWindow& f = makeForm();
    f.show();
    QMdiSubWindow* panel = addPanel();
    QList<QMdiSubWindow*> data;
    // Eleven data windows plus the panel make twelve entries, two more than the ten slots can
    // show.
    for (int i = 1; i <= 11; ++i) data.append(addDataWindow(QStringLiteral("Data %1").arg(i)));
    f.mdiArea()->setActiveSubWindow(panel);
    f.onWindowCheckTimerTimeout();

    ASSERT_EQ(f.windowList().size(), 12);
    EXPECT_EQ(f.windowList().first(), panel);
    const QList<QAction*> slotActions = windowSlots(f);
    // Slot text is the slot number, a space and the window title, with the panel first because it
    // is active.
    EXPECT_EQ(slotActions[0]->text(), u"1 Tarvik操作ﾊﾟﾈﾙ");
    EXPECT_TRUE(slotActions[0]->isChecked());
    for (int i = 2; i <= 10; ++i) {
        EXPECT_TRUE(slotActions[i - 1]->isVisible());
        // Slot i shows the title of data window i-1, since the panel takes slot 1; the eleventh
        // data window has no slot.
        EXPECT_EQ(slotActions[i - 1]->text(), QStringLiteral("%1 Data %2").arg(i).arg(i - 1));
        EXPECT_FALSE(slotActions[i - 1]->isChecked());
    }
    EXPECT_TRUE(entry(f, "MENU_TOOL_WINDOW_SEPA")->isVisible());
    EXPECT_TRUE(entry(f, "MENU_TOOL_WINDOW_WindowSelectForm")->isVisible());

    // The active child moves to the front; those before it move down one place.
    f.mdiArea()->setActiveSubWindow(data[4]);
    f.onWindowCheckTimerTimeout();
    EXPECT_EQ(captions(f.windowList()).mid(0, 7),
              (QStringList{u"Data 5"_qs, u"Tarvik操作ﾊﾟﾈﾙ"_qs, u"Data 1"_qs, u"Data 2"_qs,
                           u"Data 3"_qs, u"Data 4"_qs, u"Data 6"_qs}));
    EXPECT_EQ(slotActions[0]->text(), u"1 Data 5");
    EXPECT_TRUE(slotActions[0]->isChecked());
    EXPECT_FALSE(slotActions[1]->isChecked());
}

TEST_F(MainWindowTest, WithoutActiveChildTheLastItemComesFirst) {
    MainWindow& f = makeForm();
    f.show();
    addDataWindow(u"A"_qs);
    addDataWindow(u"B"_qs);
    addDataWindow(u"C"_qs);
    // Another kind of child window is active: none of the list is.
    QMdiSubWindow* other = f.mdiArea()->addSubWindow(new QWidget);
    other->show();
    f.mdiArea()->setActiveSubWindow(other);
    f.onWindowCheckTimerTimeout();
    // With no listed window active, the last item moves to the front: the creation order A, B, C
    // becomes C, A, B. No slot is checked.
    EXPECT_EQ(captions(f.windowList()), (QStringList{u"C"_qs, u"A"_qs, u"B"_qs}));
    for (const QAction* slot : windowSlots(f)) EXPECT_FALSE(slot->isChecked());
}

TEST_F(MainWindowTest, HiddenPanelAndNoDataWindowHideSeparatorAndSlots) {
    MainWindow& f = makeForm();
    f.show();
    QMdiSubWindow* panel = addPanel();
    f.onWindowCheckTimerTimeout();
    ASSERT_TRUE(windowSlots(f)[0]->isVisible());

    panel->hide();
    f.onWindowCheckTimerTimeout();
    // A hidden panel drops out of the list, and with no data window the list is empty, so the
    // separator, the slots and the selection entry all hide.
    EXPECT_TRUE(f.windowList().isEmpty());
    EXPECT_FALSE(entry(f, "MENU_TOOL_WINDOW_SEPA")->isVisible());
    for (const QAction* slot : windowSlots(f)) EXPECT_FALSE(slot->isVisible());
    EXPECT_FALSE(entry(f, "MENU_TOOL_WINDOW_WindowSelectForm")->isVisible());

    // The panel's menu command shows it again.
    entry(f, "MuneTarvikControl")->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(f.mdiArea()->currentSubWindow(), panel);
}

TEST_F(MainWindowTest, WindowSlotRestoresAMinimisedWindowAndActivatesOthers) {
    auto [f, a, b] = showFormWithTwoDataWindows();
    f.onWindowCheckTimerTimeout();
    // The window opened last is active and so comes first: b is in slot 1 and a in slot 2.
    ASSERT_EQ(f.windowList(), (QList<QMdiSubWindow*>{b, a}));
    windowSlots(f)[1]->trigger();
    EXPECT_EQ(f.mdiArea()->currentSubWindow(), a);

    b->showMinimized();
    f.onWindowCheckTimerTimeout();
    // The minimised window stays in the list; its slot is found by position so the trigger
    // restores it.
    const int slot = static_cast<int>(f.windowList().indexOf(b));
    ASSERT_GE(slot, 0);
    windowSlots(f)[slot]->trigger();
    EXPECT_FALSE(b->isMinimized());
}

// The visible windows that are not minimised, left to right.
QList<QMdiSubWindow*> tiled(const QMdiArea& area) {
    QList<QMdiSubWindow*> out;
    for (QMdiSubWindow* w : area.subWindowList())
        if (w->isVisible() && !w->isMinimized()) out.append(w);
    std::sort(out.begin(), out.end(),
              [](const QMdiSubWindow* x, const QMdiSubWindow* y) { return x->x() < y->x(); });
    return out;
}

TEST_F(MainWindowTest, TileSideBySidePutsEveryWindowFullHeightAcrossTheWorkArea) {
    const struct {
        const char* what;
        int dataWindows;
        bool panel;
        bool maximiseOne;
        bool minimiseOne;
    } cases[] = {
        {"one window", 1, false, false, false},
        {"panel and two data windows", 2, true, false, false},
        {"five data windows, one maximised", 5, false, true, false},
        {"panel and three data windows, one minimised", 3, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& f = makeForm();
        f.resize(900, 600);
        f.show();
        QMdiSubWindow* panel = c.panel ? addPanel() : nullptr;
        QList<QMdiSubWindow*> data;
        for (int i = 1; i <= c.dataWindows; ++i) {
            data.append(addDataWindow(QStringLiteral("Data %1").arg(i)));
            // Distinct starting geometries ensure the tiling really moves and resizes every
            // window.
            data.last()->setGeometry(20 * i, 10 * i, 200, 150);
        }
        if (c.maximiseOne) data[1]->showMaximized();
        QMdiSubWindow* minimised = c.minimiseOne ? data[0] : nullptr;
        if (minimised) minimised->showMinimized();
        f.mdiArea()->setActiveSubWindow(data.last());
        QCoreApplication::processEvents();

        entry(f, "MENU_TOOL_WINDOW_TITLE_LINE")->trigger();
        QCoreApplication::processEvents();

        const QRect area = f.mdiArea()->viewport()->rect();
        // A minimised icon sits at the bottom of the area, so the tiled windows must end one pixel
        // above its top instead of at the area's bottom.
        const int bottom = minimised ? minimised->geometry().top() - 1 : area.bottom();
        const QList<QMdiSubWindow*> windows = tiled(*f.mdiArea());
        // The window count is every data window plus the panel, less the minimised one, which is
        // not tiled.
        ASSERT_EQ(windows.size(), c.dataWindows + (c.panel ? 1 : 0) - (minimised ? 1 : 0));
        EXPECT_EQ(windows.first(), data.last()) << "the front window leftmost";
        if (panel) {
            EXPECT_TRUE(windows.contains(panel));
        }
        int left = area.left();
        for (const QMdiSubWindow* w : windows) {
            EXPECT_FALSE(w->isMaximized()) << w->windowTitle().toStdString();
            EXPECT_EQ(w->x(), left) << w->windowTitle().toStdString();
            EXPECT_EQ(w->y(), area.top()) << w->windowTitle().toStdString();
            EXPECT_EQ(w->geometry().bottom(), bottom) << w->windowTitle().toStdString();
            // Widths may differ by one pixel because the area's width rarely divides evenly among
            // the windows.
            EXPECT_LE(std::abs(w->width() - area.width() / int(windows.size())), 1);
            left += w->width();
        }
        // The running left edge after the last window must be one past the area's right, which
        // shows there are no gaps or overlaps.
        EXPECT_EQ(left, area.right() + 1) << "across the whole width";
        if (minimised) {
            EXPECT_TRUE(minimised->isMinimized());
        }
        // Resets the form so the next case starts from a new window.
        form.reset();
    }
}

TEST_F(MainWindowTest, SettingsEntryDisabledDuringRealTimeMeasurement) {
    int realTime = 0;
    // The query makes the test decide whether a real-time measurement is running; any nonzero
    // value counts as running here.
    ApplicationStatus::setRealTimeStatusQuery([&realTime] { return realTime; });
    MainWindow& f = makeForm();
    QAction* settings = entry(f, "MENU_TOOL_APP_SETTING");
    EXPECT_TRUE(settings->isEnabled());
    realTime = 1;
    f.onWindowCheckTimerTimeout();
    EXPECT_FALSE(settings->isEnabled());
    realTime = 0;
    f.onWindowCheckTimerTimeout();
    EXPECT_TRUE(settings->isEnabled());
}

TEST_F(MainWindowTest, SettingsEntryFollowsTheLoggerModel) {
    MainWindow& f = makeForm();
    QAction* settings = entry(f, "MENU_TOOL_APP_SETTING");
    // Before any status has been read, the settings entry starts enabled.
    EXPECT_TRUE(settings->isEnabled()) << "no status read yet";
    const struct {
        int model;
        bool enabled;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}};
    for (const auto& c : cases) {
        LoggerStatus status;
        status.model.setModel(c.model);
        ApplicationStatus::setCurrentStatus(status);
        f.onWindowCheckTimerTimeout();
        EXPECT_EQ(settings->isEnabled(), c.enabled) << "model " << c.model;
    }
}

// ---- placement -------------------------------------------------------------

TEST_F(MainWindowTest, FirstStartDefaultsOnAFullHdScreen) {
    // 1920 x 1080 pixels at 15 twips a pixel.
    const WindowPlacement p = WindowPlacement::load(u"MainForm"_qs, 28800, 16200);
    // The default is nine tenths of the screen: 28800 x 0.9 = 25920 wide and 16200 x 0.9 = 14580
    // high.
    EXPECT_DOUBLE_EQ(p.width, 25920);
    EXPECT_DOUBLE_EQ(p.height, 14580);
    // Centred: top = (16200 - 14580) / 2 = 810 and left = (28800 - 25920) / 2 = 1440.
    EXPECT_DOUBLE_EQ(p.top, 810);
    EXPECT_DOUBLE_EQ(p.left, 1440);
    // The pixel values hold only at 96 dpi, where a twip is 1/1440 inch and a pixel is 15 twips:
    // 25920 / 15 = 1728, 810 / 15 = 54, and so on.
    if (Twips::screenDpiX() == 96 && Twips::screenDpiY() == 96) {
        EXPECT_EQ(Twips::toPixelsX(p.width), 1728);
        EXPECT_EQ(Twips::toPixelsY(p.height), 972);
        EXPECT_EQ(Twips::toPixelsY(p.top), 54);
        EXPECT_EQ(Twips::toPixelsX(p.left), 96);
    }
}

TEST_F(MainWindowTest, StoredKeysWinAndTheDefaultPlaceUsesTheStoredSize) {
    SettingsStore& s = Platform::settings();
    s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeH"_qs, u"10000"_qs);
    s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeW"_qs, u"wide"_qs);
    const WindowPlacement p = WindowPlacement::load(u"MainForm"_qs, 28800, 16200);
    EXPECT_DOUBLE_EQ(p.height, 10000);
    // The stored height of 10000 is kept, and the centring uses it: (16200 - 10000) / 2 = 3100.
    EXPECT_DOUBLE_EQ(p.top, 3100) << "centred with the stored height";
    // Each key is checked on its own, so an unreadable width falls back to 25920 while the valid
    // height is still kept.
    EXPECT_DOUBLE_EQ(p.width, 25920) << "a damaged text takes the default";
}

TEST_F(MainWindowTest, AStoredPlacementOffTheScreenTooSmallOrTooLargeTakesTheDefault) {
    // A full HD screen (28800 x 16200 twips); the default is 25920 x 14580 at
    // top 810, left 1440. Keys: width, height, top, left.
    const WindowPlacement::Area screen{0, 0, 28800, 16200};
    const WindowPlacement::Area twoScreens{0, 0, 57600, 16200};
    const struct {
        const char* w;
        const char* h;
        const char* t;
        const char* l;
        WindowPlacement::Area desktop;
        bool kept;
    } cases[] = {
        {"9000", "6000", "300", "450", screen, true},
        {"9000", "6000", "300", "1e12", screen, false},
        {"9000", "6000", "-1e12", "450", screen, false},
        {"9000", "6000", "300", "-9000", screen, false},   // just left of the screen
        {"9000", "6000", "300", "-8700", screen, false},   // 300 twips showing
        {"9000", "6000", "300", "-8640", screen, true},    // a quarter inch showing
        {"9000", "6000", "16000", "450", screen, false},   // 200 twips showing
        {"9000", "6000", "-5000", "28000", screen, true},  // a corner showing
        {"0", "6000", "300", "450", screen, false},
        {"9000", "-6000", "300", "450", screen, false},
        {"9000", ".5", "300", "450", screen, false},  // less than a pixel high
        {"14", "6000", "300", "450", screen, false},  // less than a pixel wide
        {"15", "15", "300", "450", screen, true},
        {"200", "200", "16000", "28600", screen, true},  // small, wholly on the screen
        {"9000", "6000", "300", "30000", screen, false},
        {"9000", "6000", "300", "30000", twoScreens, true},  // on the second screen
        // Larger than any window can be: its left edge would lie beyond
        // what a pixel position holds and the window right of it off screen.
        {"153e60", "11520.5", "480", "-7.65e61", screen, false},
        {"9000", "1e300", "-5e299", "450", screen, false},
        {"251658240", "6000", "300", "0", screen, false},  // one pixel more than Qt allows
        {"251658225", "6000", "300", "0", screen, true},
    };
    SettingsStore& s = Platform::settings();
    for (const auto& c : cases) {
        s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeW"_qs, QString::fromLatin1(c.w));
        s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeH"_qs, QString::fromLatin1(c.h));
        s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"PosiT"_qs, QString::fromLatin1(c.t));
        s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"PosiL"_qs, QString::fromLatin1(c.l));
        // The last argument is the desktop to test against; the two-screen desktop is 57600 twips
        // wide, so left 30000 falls on its second half.
        const WindowPlacement p = WindowPlacement::load(u"MainForm"_qs, 28800, 16200, c.desktop);
        const WindowPlacement want =
            c.kept ? WindowPlacement{std::stod(c.w), std::stod(c.h), std::stod(c.t), std::stod(c.l)}
                   : WindowPlacement{25920, 14580, 810, 1440};
        const std::string what = std::string(c.w) + " x " + c.h + " at " + c.t + ", " + c.l;
        EXPECT_DOUBLE_EQ(p.width, want.width) << what;
        EXPECT_DOUBLE_EQ(p.height, want.height) << what;
        EXPECT_DOUBLE_EQ(p.top, want.top) << what;
        EXPECT_DOUBLE_EQ(p.left, want.left) << what;
    }
}

TEST_F(MainWindowTest, AWindowStoredOffTheScreenOpensOnItAndIsStoredThere) {
    SettingsStore& s = Platform::settings();
    s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"PosiL"_qs, u"1e12"_qs);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    {
        MainWindow& f = makeForm();
        // Only the stored left is off the screen, and the window opens at the default left: (1 -
        // 0.9) / 2 = 5% of the screen width, in twips converted back to pixels.
        EXPECT_EQ(f.x(), Twips::toPixelsX(Twips::fromPixelsX(screen.width()) * 0.05));
        f.show();
        EXPECT_TRUE(f.close());
    }
    // Closing writes the corrected on-screen left, so the next start does not repeat the fallback.
    const double left = s.value(u"Tarvik Control"_qs, u"MainForm"_qs, u"PosiL"_qs).toDouble();
    EXPECT_GE(left, 0);
    EXPECT_LT(left, Twips::fromPixelsX(screen.width()));
}

TEST_F(MainWindowTest, SingleTextIsShortestSinglePrecisionDecimal) {
    // The text is the shortest decimal that reads back as the same single-precision value: 0.1
    // stays "0.1", and 1e7 is written in full, not in exponent form.
    EXPECT_EQ(WindowPlacement::singleText(25920), u"25920");
    EXPECT_EQ(WindowPlacement::singleText(1234.5), u"1234.5");
    EXPECT_EQ(WindowPlacement::singleText(0.1), u"0.1");
    EXPECT_EQ(WindowPlacement::singleText(-15), u"-15");
    EXPECT_EQ(WindowPlacement::singleText(1e7), u"10000000");
}

TEST_F(MainWindowTest, FirstStartTakesNineTenthsOfTheScreenCentred) {
    MainWindow& f = makeForm();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const double w = Twips::fromPixelsX(screen.width()) * 0.9;
    const double h = Twips::fromPixelsY(screen.height()) * 0.9;
    EXPECT_EQ(f.width(), Twips::toPixelsX(w));
    EXPECT_EQ(f.height(), Twips::toPixelsY(h));
    // The centring is computed in twips and then converted, so the expected position goes through
    // the same rounding as the window's.
    EXPECT_EQ(f.x(), Twips::toPixelsX((Twips::fromPixelsX(screen.width()) - w) / 2));
    EXPECT_EQ(f.y(), Twips::toPixelsY((Twips::fromPixelsY(screen.height()) - h) / 2));
}

TEST_F(MainWindowTest, PlacementRoundTripThroughTheSettings) {
    {
        MainWindow& f = makeForm();
        f.show();
        f.resize(640, 400);
        f.move(30, 45);
        QSignalSpy closed(&f, &MainWindow::closed);
        EXPECT_TRUE(f.close());
        EXPECT_EQ(closed.size(), 1);
    }
    // Sizes and positions are stored as twips in single-precision text, so the expected text goes
    // through the same conversion.
    EXPECT_EQ(stored("SizeW"), WindowPlacement::singleText(Twips::fromPixelsX(640)));
    EXPECT_EQ(stored("PosiT"), WindowPlacement::singleText(Twips::fromPixelsY(45)));
    // A new window reads the stored twips back and converts them to the same pixels, ending where
    // the closed one was.
    MainWindow& again = makeForm();
    EXPECT_EQ(again.size(), QSize(640, 400));
    EXPECT_EQ(again.pos(), QPoint(30, 45));
}

TEST_F(MainWindowTest, MaximisedWindowKeepsThePreviousPlacement) {
    SettingsStore& s = Platform::settings();
    s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeW"_qs, u"9000"_qs);
    s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeH"_qs, u"6000"_qs);
    s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"PosiT"_qs, u"300"_qs);
    s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, u"PosiL"_qs, u"450"_qs);
    MainWindow& f = makeForm();
    f.showMaximized();
    ASSERT_TRUE(f.isMaximized());
    EXPECT_TRUE(f.close());
    // A maximised window stores the placement it had before maximising, here the values it opened
    // with, not the maximised geometry.
    EXPECT_EQ(stored("SizeW"), u"9000");
    EXPECT_EQ(stored("SizeH"), u"6000");
    EXPECT_EQ(stored("PosiT"), u"300");
    EXPECT_EQ(stored("PosiL"), u"450");
}

// A stored size far beyond any screen (a damaged setting) used to wrap round
// in the conversion to pixels, and the window opened at its narrowest. Now
// the pixels end at the largest int and the window is as wide as it can be.
TEST_F(MainWindowTest, AStoredSizeBeyondThePixelRangeDoesNotWrapRound) {
    // Conversion clamps to the int range instead of overflowing; NaN gives 0.
    EXPECT_EQ(Twips::toPixelsX(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(Twips::toPixelsY(-1e12), std::numeric_limits<int>::min());
    EXPECT_EQ(Twips::toPixelsX(std::nan("")), 0);
    // An amount worth -2.5 pixels rounds half away from zero, to -3 and not -2.
    EXPECT_EQ(Twips::toPixelsX(-2.5 * Twips::PER_INCH / Twips::screenDpiX()), -3)
        << "half away from zero";

    SettingsStore& s = Platform::settings();
    for (const auto& [key, value] :
         {std::pair{"SizeW", "1e12"}, {"SizeH", "6000"}, {"PosiT", "300"}, {"PosiL", "450"}})
        s.setValue(u"Tarvik Control"_qs, u"MainForm"_qs, QString::fromLatin1(key),
                   QString::fromLatin1(value));
    MainWindow& f = makeForm();
    f.show();
    // Wider than any window can be: the default placement, whole on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(f.geometry())) << f.width() << " x " << f.height();
    // The fallback is the default placement, nine tenths of the screen wide, within a pixel of
    // rounding.
    EXPECT_NEAR(f.width(), screen.width() * 0.9, 1);
}

// A settings file or folder in any state: the window opens where a first
// start opens it, in Celsius, and closes; nothing is said, also when the
// placement cannot be stored on the way out.
TEST_F(MainWindowTest, DamagedSettingsStartWithTheDefaultsAndSayNothing) {
    const QString app = ApplicationStatus::appName();
    QRect first;
    {
        MainWindow& f = makeForm();
        f.show();
        first = f.geometry();
        // The geometry of a first start on an empty store is what every damaged case must
        // reproduce.
        form.reset();
    }
    const struct {
        const char* what;
        std::function<bool(const QString& folder)> damage;
    } cases[] = {
        {"a corrupt file",
         [&](const QString& folder) {
             QFile f(QtSettingsStore(folder).fileFor(app));
             // Writes a settings file whose content is not valid; the case counts only if the
             // folder and the file were really created.
             return QDir().mkpath(folder) && f.open(QIODevice::WriteOnly) &&
                    f.write("\xff\xfe[MainForm]\nSizeW=\x01\x02\nSizeH=-7e9999\nPosiT=\n[") > 0;
         }},
        {"a folder where the file should be",
         [&](const QString& folder) {
             // A directory stands where the settings file belongs, so the file can be neither read
             // nor written.
             return QDir().mkpath(QtSettingsStore(folder).fileFor(app));
         }},
        {"a file where the folder should be",
         [](const QString& folder) {
             // A plain file takes the folder's path, so the settings folder cannot be created.
             QFile f(folder);
             return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const QString folder = root.filePath(u"config"_qs);
        ASSERT_TRUE(c.damage(folder));
        QtSettingsStore store(folder);
        Platform::setSettings(&store);
        // A temperature mode of 0 is the Celsius default the window starts in.
        EXPECT_EQ(ApplicationStatus::readTempMode(), 0);
        MainWindow& f = makeForm();
        f.show();
        EXPECT_EQ(f.geometry(), first);
        // Closing tries to store the placement; in these cases it may fail, and that must stay
        // silent and not stop the close.
        EXPECT_TRUE(f.close());
        form.reset();
        // Restores the fixture's store before this loop's local store is destroyed, so the
        // settings never point at a dead object.
        Platform::setSettings(settings.get());
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// ---- closing ---------------------------------------------------------------

class RefusingWindow : public QWidget {
  protected:
    // Counts each close request and accepts or refuses it according to allow, standing in for a
    // child with unsaved data.
    void closeEvent(QCloseEvent* e) override {
        ++asked;
        e->setAccepted(allow);
    }

  public:
    int asked = 0;
    bool allow = false;
};

TEST_F(MainWindowTest, AChildRefusingToCloseCancelsTheClose) {
    MainWindow& f = makeForm();
    f.show();
    QMdiSubWindow* panel = addPanel();
    auto* refusing = new RefusingWindow;
    addDataWindow(u"unsaved"_qs, refusing);
    QSignalSpy closed(&f, &MainWindow::closed);

    // One refusing child cancels the whole close: no closed signal, no placement written, the
    // window still shown.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(refusing->asked, 1);
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_FALSE(Platform::settings().contains(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeW"_qs));
    EXPECT_TRUE(f.isVisible());

    refusing->allow = true;
    EXPECT_TRUE(f.close());
    EXPECT_EQ(refusing->asked, 2);
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(Platform::settings().contains(u"Tarvik Control"_qs, u"MainForm"_qs, u"SizeW"_qs));
    // The panel is not asked and stays shown to the main window while the data windows close.
    EXPECT_TRUE(panel->isVisibleTo(&f)) << "the panel is not asked";
}

// ---- busy state and progress ------------------------------------------------

TEST_F(MainWindowTest, BusyDisablesTheWindowAndShowsDownloadProgress) {
    double transport = 40;
    // The query stands in for the transport's download ratio so the test can set what the progress
    // window shows.
    ApplicationStatus::setProgressRatioQuery([&transport] { return transport; });
    MainWindow& f = makeForm();
    f.show();

    f.beginBusy(0);
    EXPECT_TRUE(f.isBusy());
    EXPECT_FALSE(f.isWindowEnabled());
    EXPECT_FALSE(f.menuBar()->isEnabled());
    EXPECT_FALSE(f.mdiArea()->isEnabled());
    EXPECT_TRUE(f.progressRatioTimer()->isActive());
    EXPECT_EQ(f.progressRatioTimer()->interval(), 100);
    ProgressWindow* progress = f.progressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(progress->isEnabled());
    EXPECT_EQ(progress->windowTitle(), ApplicationStatus::appName());
    EXPECT_EQ(progress->messageLabel->text(), catalogue().LANG_0046());
    // In mode 0 the bar shows half the transport ratio: 40 gives 20, and later 90 gives 45.
    EXPECT_DOUBLE_EQ(progress->ratePicture->rate(), 20);

    transport = 90;
    f.updateProgress();
    EXPECT_DOUBLE_EQ(progress->ratePicture->rate(), 45);

    // The user cannot close it, nor the main window meanwhile.
    EXPECT_FALSE(progress->close());
    EXPECT_FALSE(f.close());

    f.endBusy();
    EXPECT_FALSE(f.isBusy());
    EXPECT_TRUE(f.isWindowEnabled());
    EXPECT_TRUE(f.menuBar()->isEnabled());
    EXPECT_FALSE(f.progressRatioTimer()->isActive());
    EXPECT_FALSE(progress->isVisible());
    // Ending the busy state resets the progress window's first-display flag, so the next busy
    // state starts fresh.
    EXPECT_FALSE(progress->firstDisplayDone());
}

TEST_F(MainWindowTest, FileReadingShowsNoProgressUntilADataWindowFills) {
    MainWindow& f = makeForm();
    f.beginBusy(1);
    EXPECT_FALSE(f.isWindowEnabled());
    // In mode 1 the window is disabled, but no progress is shown until a data window starts
    // filling, so the progress window may not exist yet.
    EXPECT_TRUE(f.progressWindow() == nullptr || !f.progressWindow()->isVisible());
    f.endBusy();
    EXPECT_TRUE(f.isWindowEnabled());
}

class StandInDataWindow : public QWidget, public DataWindowInterface {
  public:
    explicit StandInDataWindow(std::function<void(StandInDataWindow&)> fill)
        : fill_(std::move(fill)) {
        setObjectName(u"DataForm"_qs);
        setWindowTitle(u"QM630-TH ABCD 2026/12/12 10:00:00"_qs);
    }
    QWidget* widget() override { return this; }
    // Sets a fill ratio of 60 and runs the test's callback while the progress is still showing,
    // then shows itself as a filled data window does.
    void allDataSet(std::shared_ptr<DataSet> data) override {
        received = data;
        ratio = 60;
        fill_(*this);
        show();
    }
    double dataSettingProgressRatio() const override { return ratio; }
    bool readyToQuit() override { return true; }
    void setQuitAnswered(bool) override {}

    double ratio = 0;
    std::shared_ptr<DataSet> received;

  private:
    std::function<void(StandInDataWindow&)> fill_;
};

TEST_F(MainWindowTest, OpenDataWindowShowsTheFillingInBothModes) {
    MainWindow& f = makeForm();
    f.show();
    // Connects the application events to the window as start-up does, so the emitted signals below
    // reach it.
    Wiring::connectMainWindow(f);
    f.hardCheckTimer()->stop();
    for (const int mode : {0, 1}) {
        QString label;
        double rate = -1;
        StandInDataWindow* created = nullptr;
        f.setDataWindowFactory([&] {
            created = new StandInDataWindow([&](StandInDataWindow& w) {
                f.updateProgress();
                label = f.progressWindow()->messageLabel->text();
                rate = f.progressWindow()->ratePicture->rate();
                // The data window is already inside a sub-window of the MDI area when it fills.
                EXPECT_EQ(w.parentWidget()->parentWidget(), f.mdiArea()->viewport());
            });
            return created;
        });
        emit ApplicationStatus::events().beginBusy(mode);
        emit ApplicationStatus::events().openDataWindow(nullptr);
        emit ApplicationStatus::events().endBusy();
        ASSERT_NE(created, nullptr);
        // The message is the catalogue text, a newline and the title of the window being filled.
        EXPECT_EQ(label, catalogue().LANG_0050() + u'\n' + created->windowTitle()) << mode;
        // For a fill ratio of 60, mode 0 expects 80; mode 1 shows the fill ratio unchanged.
        EXPECT_DOUBLE_EQ(rate, mode == 0 ? 80 : 60);
        EXPECT_TRUE(created->isVisible());
        f.onWindowCheckTimerTimeout();
        // The check is run so the new window enters the window list through its sub-window.
        EXPECT_TRUE(f.windowList().contains(qobject_cast<QMdiSubWindow*>(created->parentWidget())));
    }
}

TEST_F(MainWindowTest, OpenDataWindowWithoutAFactoryDoesNothing) {
    MainWindow& f = makeForm();
    f.openDataWindow(nullptr);
    EXPECT_TRUE(f.mdiArea()->subWindowList().isEmpty());
}

// ---- files -----------------------------------------------------------------

// A cancelled dialog is no failure: only a file that could not be read is
// reported.
TEST_F(MainWindowTest, OpenReportsAFailedReadButNotACancelledDialog) {
    MainWindow& f = makeForm();
    bool busyWhileOpening = false;
    f.setDataFileOpener([&](const QString& path) {
        // Records that the opener runs with the window busy in mode 1 and disabled; a test failure
        // inside the opener would not stop the open.
        busyWhileOpening = f.isBusy() && f.busyMode() == 1 && !f.isWindowEnabled();
        EXPECT_TRUE(path.isEmpty());
        // Shows the real open dialog through the fake; no answer is queued for the first trigger,
        // so its empty result counts as cancelled.
        return DataFileDialogs::showOpenDialog(&f, u"ファイルを開く"_qs, QString(), {}).isEmpty()
                   ? MainWindow::FileOpen::NotChosen
                   : MainWindow::FileOpen::Failed;
    });
    entry(f, "MENU_FILE_OPEN")->trigger();
    EXPECT_TRUE(busyWhileOpening);
    EXPECT_EQ(fileDialogs.calls.size(), 1);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(f.isWindowEnabled());
    EXPECT_FALSE(f.isBusy());

    fileDialogs.answers = QStringList{u"/tmp/unreadable.csv"_qs};
    // With a path queued the opener reports Failed, and the window must show the read-failure
    // message, which the fake answers with Ok.
    messages.expect(MessageAnswer::Ok);
    entry(f, "MENU_FILE_OPEN")->trigger();
    EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0057()});
    EXPECT_TRUE(f.isWindowEnabled());
    EXPECT_FALSE(f.isBusy());
}

// ---- recent files ------------------------------------------------------------

// The entries of the recent files as the file menu shows them on opening.
QList<QAction*> recentEntries(const MainWindow& f) {
    // Emitting aboutToShow makes the window rebuild the recent entries as it does when the user
    // opens the menu.
    emit f.findChild<QMenu*>(u"MENU_MAIN_FILE"_qs)->aboutToShow();
    QList<QAction*> out;
    for (QAction* a : f.findChild<QMenu*>(u"MENU_FILE_RECENT"_qs)->actions())
        if (a->objectName() == u"MENU_FILE_RECENT_FILE") out.append(a);
    return out;
}

QStringList textsOf(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* a : actions) out.append(a->text());
    return out;
}

class RecentFilesMenuTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // Creates the file (and its folder) and lists it as the most recent.
    QString use(const QString& name) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.close();
        RecentFiles::add(path);
        // Returns the canonical path, which is what the entries' tool tips show.
        return QFileInfo(path).canonicalFilePath();
    }
    QTemporaryDir dir;
};

TEST_F(RecentFilesMenuTest, TheMenuListsTheLastEightFilesMostRecentFirst) {
    MainWindow& f = makeForm();
    const QMenu* recent = f.findChild<QMenu*>(u"MENU_FILE_RECENT"_qs);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->title(), catalogue().LANG_0177());
    EXPECT_TRUE(recentEntries(f).isEmpty());
    EXPECT_FALSE(recent->menuAction()->isEnabled()) << "nothing to choose yet";
    const QList<QAction*> file = f.findChild<QMenu*>(u"MENU_MAIN_FILE"_qs)->actions();
    ASSERT_GE(file.size(), 2);
    EXPECT_EQ(file[1], recent->menuAction()) << "right below Open";

    // After f1 to f9 the list of eight runs f9 to f2. Adding f3 again moves it to the front, and
    // other/f9 pushes f2 out, giving other/f9, f3, f9, f8, f7, f6, f5, f4.
    for (int i = 1; i <= 9; ++i) use(QStringLiteral("f%1.csv").arg(i));
    const QString again = use(u"f3.csv"_qs);
    const QString sameName = use(u"other/f9.csv"_qs);
    const QList<QAction*> entries = recentEntries(f);
    // Two files of one name show their paths.
    EXPECT_EQ(textsOf(entries),
              (QStringList{u"&1 "_qs + sameName, u"&2 f3.csv"_qs,
                           u"&3 "_qs + dir.filePath(u"f9.csv"_qs), u"&4 f8.csv"_qs, u"&5 f7.csv"_qs,
                           u"&6 f6.csv"_qs, u"&7 f5.csv"_qs, u"&8 f4.csv"_qs}));
    EXPECT_EQ(entries[1]->toolTip(), again);
    EXPECT_TRUE(recent->menuAction()->isEnabled());
    const QAction* clear = f.findChild<QAction*>(u"MENU_FILE_RECENT_CLEAR"_qs);
    EXPECT_EQ(clear->text(), catalogue().LANG_0178());
    EXPECT_EQ(recent->actions().last(), clear);
    EXPECT_TRUE(recent->actions()[recent->actions().size() - 2]->isSeparator());

    // The list outlives the run: a new window on the settings as stored.
    const QStringList shown = textsOf(entries);
    form.reset();
    // A new store on the same folder reads only what was written to disk, so the list must have
    // been saved, not just held in memory.
    QtSettingsStore restarted(settingsDir.path());
    Platform::setSettings(&restarted);
    EXPECT_EQ(textsOf(recentEntries(makeForm())), shown);
    form.reset();
    Platform::setSettings(settings.get());
}

TEST_F(RecentFilesMenuTest, AChosenFileOpensAsFileOpenDoesAndAMissingOneLeavesTheList) {
    MainWindow& f = makeForm();
    QStringList opened;
    f.setDataFileOpener([&](const QString& path) {
        EXPECT_TRUE(f.isBusy() && f.busyMode() == 1 && !f.isWindowEnabled());
        opened.append(path);
        return path.endsWith(u"bad.csv") ? MainWindow::FileOpen::Failed
                                         : MainWindow::FileOpen::Opened;
    });
    const QString a = use(u"a.csv"_qs);
    const QString bad = use(u"bad.csv"_qs);
    const QString gone = use(u"gone.csv"_qs);

    // Most recent first: index 0 is gone.csv, 1 is bad.csv and 2 is a.csv.
    recentEntries(f)[2]->trigger();
    EXPECT_EQ(opened, QStringList{a});
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(f.isBusy());

    // A file that cannot be read is reported as File › Open reports it, and stays.
    messages.expect(MessageAnswer::Ok);
    recentEntries(f)[1]->trigger();
    EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0057()});
    // A failed read keeps the file in the list; only a missing file is removed.
    EXPECT_EQ(RecentFiles::list().size(), 3);

    ASSERT_TRUE(QFile::remove(gone));
    messages.shown.clear();
    messages.expect(MessageAnswer::Ok);
    recentEntries(f)[0]->trigger();
    // A missing file is reported with the catalogue text, CR LF and its path, and the opener is
    // not called.
    EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0179() + u"\r\n"_qs + gone});
    EXPECT_EQ(opened.size(), 2) << "nothing to open";
    EXPECT_EQ(RecentFiles::list(), (QStringList{bad, a}));
    EXPECT_EQ(textsOf(recentEntries(f)), (QStringList{u"&1 bad.csv"_qs, u"&2 a.csv"_qs}));
    EXPECT_TRUE(f.isWindowEnabled());

    f.findChild<QAction*>(u"MENU_FILE_RECENT_CLEAR"_qs)->trigger();
    EXPECT_TRUE(RecentFiles::list().isEmpty());
    EXPECT_TRUE(recentEntries(f).isEmpty());
    EXPECT_FALSE(f.findChild<QMenu*>(u"MENU_FILE_RECENT"_qs)->menuAction()->isEnabled());
}

// With no opener set, Open shows the read-failure message.
TEST_F(MainWindowTest, OpenWithoutAFileModuleIsAFailureToOpen) {
    MainWindow& f = makeForm();
    messages.expect(MessageAnswer::Ok);
    entry(f, "MENU_FILE_OPEN")->trigger();
    EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0057()});
}

TEST_F(MainWindowTest, DroppedFilesAreOpenedInTurnWithoutMessages) {
    MainWindow& f = makeForm();
    QStringList opened;
    f.setDataFileOpener([&](const QString& path) {
        EXPECT_TRUE(f.isBusy());
        EXPECT_EQ(f.busyMode(), 1);
        opened.append(path);
        return MainWindow::FileOpen::Failed;
    });
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(u"/tmp/a.csv"_qs), QUrl::fromLocalFile(u"/tmp/b.txt"_qs)});
    mime.setText(u"not a file"_qs);
    // Each file URL is opened in turn even when every one fails, with no message; the plain text
    // is ignored.
    f.openDroppedFiles(&mime);
    EXPECT_EQ(opened, (QStringList{u"/tmp/a.csv"_qs, u"/tmp/b.txt"_qs}));
    EXPECT_FALSE(f.isBusy());
    EXPECT_TRUE(f.isWindowEnabled());
    EXPECT_TRUE(messages.shown.isEmpty());

    QMimeData text;
    text.setText(u"/tmp/a.csv"_qs);
    f.openDroppedFiles(&text);
    // Text alone carries no URLs, so nothing is opened, even if the text looks like a path.
    EXPECT_EQ(opened.size(), 2) << "no file names, nothing opened";
}

// ---- dialogs from the menus -------------------------------------------------

TEST_F(MainWindowTest, WindowSelectionListsTheDataWindowsAndBringsTheChosenForward) {
    MainWindow& f = makeForm();
    f.show();
    QMdiSubWindow* panel = addPanel();
    panel->hide();
    QMdiSubWindow* first = addDataWindow(u"First"_qs);
    addDataWindow(u"Second"_qs);
    QMdiSubWindow* third = addDataWindow(u"Third"_qs);
    f.mdiArea()->setActiveSubWindow(first);
    f.onWindowCheckTimerTimeout();

    QStringList listed;
    onModalDialog([&](QDialog* d) {
        auto* select = qobject_cast<WindowListDialog*>(d);
        ASSERT_NE(select, nullptr);
        for (int i = 0; i < select->windowList->count(); ++i)
            listed.append(select->windowList->item(i)->text());
        // The list shows the data windows in creation order, without the hidden panel, and starts
        // on the active one, First in row 0.
        EXPECT_EQ(select->windowList->currentRow(), 0);
        // Choosing row 2 and OK brings Third forward, as checked after the dialog returns.
        select->windowList->setCurrentRow(2);
        select->okCommand->click();
    });
    entry(f, "MENU_TOOL_WINDOW_WindowSelectForm")->trigger();
    EXPECT_EQ(listed, (QStringList{u"First"_qs, u"Second"_qs, u"Third"_qs}));
    EXPECT_EQ(f.mdiArea()->currentSubWindow(), third);
}

TEST_F(MainWindowTest, SettingsDialogFromTheMenuKeepsTheUnitOnCancel) {
    ApplicationStatus::saveTempMode(1);
    MainWindow& f = makeForm();
    bool fahrenheitSelected = false;
    onModalDialog([&](QDialog* d) {
        auto* settings = qobject_cast<SettingsDialog*>(d);
        ASSERT_NE(settings, nullptr);
        // The dialog opens with the stored unit selected: mode 1 checks option 1.
        fahrenheitSelected = settings->tempModeOption[1]->isChecked();
        // Picking the other unit and then cancelling must leave the stored mode at 1.
        settings->tempModeOption[0]->click();
        settings->cancelCommand->click();
    });
    entry(f, "MENU_TOOL_APP_SETTING")->trigger();
    EXPECT_TRUE(fahrenheitSelected);
    EXPECT_EQ(ApplicationStatus::readTempMode(), 1);
}

TEST_F(MainWindowTest, WebPageEntryOpensTheMakersPage) {
    MainWindow& f = makeForm();
    entry(f, "MENU_TOOL_VERSION_KTW_WEB_PAGE")->trigger();
    // The page opened through the shell is the address the catalogue gives.
    EXPECT_EQ(shell.opened, QStringList{catalogue().LANG_0018()});
}

TEST_F(MainWindowTest, VersionWindowFromTheMenu) {
    MainWindow& f = makeForm();
    QString version;
    onModalDialog([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), u"VersionForm");
        if (auto* label = d->findChild<QLabel*>(u"AppVerLabel"_qs)) version = label->text();
        if (auto* ok = d->findChild<QPushButton*>(u"OK_Command"_qs)) ok->click();
    });
    entry(f, "MENU_TOOL_VERSION_DISP")->trigger();
    // The version label ends with a space and the release version.
    EXPECT_TRUE(version.endsWith(u' ' + ApplicationStatus::releaseVersion()));
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheWindowMenuAndAGraphsMenuOpenOneOverlayWithTheSet) {
    MainWindow& f = makeForm();
    f.show();
    // As start-up wires it.
    QObject::connect(&ApplicationStatus::events(), &ApplicationEvents::openOverlay, &f,
                     [&f](const std::shared_ptr<DataSet>& data) { Wiring::openOverlay(f, data); });
    auto overlays = [&f] {
        QList<OverlayWindow*> found;
        for (QMdiSubWindow* sub : f.mdiArea()->subWindowList())
            if (auto* o = qobject_cast<OverlayWindow*>(sub->widget())) found.append(o);
        return found;
    };
    QAction* menuEntry = entry(f, "MENU_TOOL_WINDOW_OVERLAY");
    ASSERT_TRUE(menuEntry);
    EXPECT_EQ(menuEntry->text(), catalogue().LANG_0245());
    menuEntry->trigger();
    ASSERT_EQ(overlays().size(), 1);
    // Opened from the Window menu, the overlay starts with no data sets.
    EXPECT_EQ(overlays()[0]->overlay().setCount(), 0);

    auto data = DisplayTestData::threeChannels(50);
    data->fileSaveFlag = true;
    auto* form = new DataWindow;
    f.addDataWindow(form);
    form->allDataSet(data);
    // A data window filled while the overlay is open is added to it, giving one set.
    EXPECT_EQ(overlays()[0]->overlay().setCount(), 1) << "an open overlay learns of the window";

    QMenu menu;
    form->graphView()->fillContextMenu(menu, 1, QPointF(10, 10));
    QAction* open = menu.findChild<QAction*>(u"openOverlay"_qs);
    ASSERT_TRUE(open);
    open->trigger();
    // Opening from the graph reuses the existing overlay, makes it active and adds no second one.
    ASSERT_EQ(overlays().size(), 1) << "one overlay, brought forward";
    EXPECT_EQ(f.mdiArea()->activeSubWindow()->widget(), overlays()[0]);
    // The graph's data set is the overlay's first set, at index 0.
    EXPECT_EQ(overlays()[0]->overlay().indexOf(data.get()), 0);
}

}  // namespace
