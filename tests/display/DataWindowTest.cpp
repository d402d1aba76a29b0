/*
 * Tests the data window on its own and inside the main window's MDI area. It covers scrolling in
 * small windows, the collapsible information panel, the tabs and buttons each kind of data turns
 * on, the text printed on the panel, the close question and its answers, the size kept in the
 * settings store, and printing. Each test opens a window on a data set from DisplayTestData. The
 * fixture holds that window through a QPointer, so a test may delete it early and TearDown deletes
 * only what is left. Scripted answers in `messages` and `fileDialogs` take the user's place, and
 * `messages.shown` records every question asked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "DisplayTestData.h"
#include "app/MainWindow.h"
#include "app/Wiring.h"
#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "display/DataWindow.h"
#include "display/GraphView.h"
#include "display/SummaryPage.h"
#include "display_controls/PointList.h"
#include "display_controls/PresentValues.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "print/PrintDialog.h"
#include "screen/Twips.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_SECOND;

// Reads one key from the DataForm section of the settings store, which is where the window writes
// its size on closing.
QString stored(const char* key) {
    return Platform::settings().value(u"Tarvik Control"_qs, u"DataForm"_qs,
                                      QString::fromLatin1(key));
}

// Writes one key in that same section, so a test can seed the size that the next window reads
// back.
void store(const char* key, const QString& value) {
    Platform::settings().setValue(u"Tarvik Control"_qs, u"DataForm"_qs, QString::fromLatin1(key),
                                  value);
}

class DataWindowTest : public PlatformTest {
  protected:
    // A QPointer turns null once its window is destroyed, and deleting null does nothing, so a
    // window the test already deleted is not deleted again.
    void TearDown() override {
        delete form.data();
        PlatformTest::TearDown();
    }

    // A data window of its own (not in a main window) showing `data`.
    DataWindow& open(std::shared_ptr<DataSet> data) {
        // allDataSet attaches the data and, as AttachingSetsCaptionPanelAndPages shows, also makes
        // the window visible.
        form = new DataWindow;
        form->allDataSet(std::move(data));
        return *form;
    }

    // Sizes are given in twips and converted per axis, because the horizontal and vertical scales
    // are separate.
    static void resizeTwips(QWidget& w, double width, double height) {
        w.resize(Twips::toPixelsX(width), Twips::toPixelsY(height));
    }

    // A guarded pointer, so it reads null after the window is destroyed anywhere.
    QPointer<DataWindow> form;
};

// When either side is shorter than the content, both scroll bars appear together. The content
// always keeps at least its design size of 8550 by 6412.5 twips.
TEST_F(DataWindowTest, SmallWindowsScrollTheirContentBothWays) {
    DataWindow& f = open(DisplayTestData::threeChannels(50));
    // Each case: the window's size; whether the content scrolls.
    const struct {
        double width, height;
        bool scrolls;
    } cases[] = {
        {6000, 5000, true},    // both sides short
        {10000, 5000, true},   // only the height short: both bars all the same
        {7000, 9000, true},    // only the width short
        {10000, 8000, false},  // roomy
    };
    for (const auto& c : cases) {
        resizeTwips(f, c.width, c.height);
        EXPECT_EQ(!f.windowHScroll()->isHidden(), c.scrolls) << c.width << 'x' << c.height;
        EXPECT_EQ(!f.windowVScroll()->isHidden(), c.scrolls) << c.width << 'x' << c.height;
        const QSize content = f.basePicture()->size();
        // The minus one allows for rounding when twips are turned into pixels.
        EXPECT_GE(content.width(), Twips::toPixelsX(8550) - 1);
        EXPECT_GE(content.height(), Twips::toPixelsY(6412.5) - 1);
        if (c.scrolls) {
            // The visible area gives up 250 twips on the right, and the vertical bar sits at that
            // same offset.
            EXPECT_EQ(f.windowPicture()->width(), f.width() - Twips::toPixelsX(250));
            EXPECT_NEAR(f.windowVScroll()->x(), f.width() - Twips::toPixelsX(250), 1);
            // The bars move the content by what does not fit.
            f.windowHScroll()->setValue(f.windowHScroll()->maximum());
            f.windowVScroll()->setValue(f.windowVScroll()->maximum());
            EXPECT_NEAR(f.basePicture()->x(), f.windowPicture()->width() - content.width(), 1);
            EXPECT_NEAR(f.basePicture()->y(), f.windowPicture()->height() - content.height(), 1);
        } else {
            // The roomy case follows a scrolled one, so the earlier offsets must be reset and the
            // content must fill the window exactly.
            EXPECT_EQ(f.basePicture()->pos(), QPoint(0, 0)) << "the offset goes back to 0";
            EXPECT_EQ(f.windowHScroll()->value(), 0);
            EXPECT_EQ(f.windowVScroll()->value(), 0);
            EXPECT_EQ(content, f.size());
        }
    }
}

// Collapsing hides the information panel, moves the tab strip and the toggle to the top, and gives
// the graph the panel's height. Expanding undoes each of these.
TEST_F(DataWindowTest, ThePanelCollapsesAndComesBack) {
    DataWindow& f = open(DisplayTestData::threeChannels(50));
    resizeTwips(f, 12000, 9000);
    // The design height, or more where the fonts need it to show every row.
    EXPECT_GE(f.savedPanelHeight(), 2175);
    const TextPictureBox::PrintedText last = f.mainControlPicture()->printed().back();
    EXPECT_LE(last.y + f.mainControlPicture()->textHeight(last.font), f.savedPanelHeight());
    // The panel height is converted to pixels once, so the widget positions and heights below
    // compare in one unit.
    const int panel = Twips::toPixelsY(f.savedPanelHeight());
    EXPECT_EQ(f.mainControlPicture()->height(), panel);
    QWidget* graph = f.graphView();
    EXPECT_EQ(f.mainControlDispSelectCommand()->text(), catalogue().LANG_0007());
    EXPECT_EQ(f.mainTabStrip()->y(), panel);
    const int pageHeight = graph->height();
    // The toggle sits on the tab strip's row in both states.
    EXPECT_EQ(f.mainControlDispSelectCommand()->y(), f.mainTabStrip()->y());

    f.mainControlDispSelectCommand()->click();
    EXPECT_EQ(f.mainControlDispSelectCommand()->text(), catalogue().LANG_0009());
    EXPECT_TRUE(f.mainControlPicture()->isHidden());
    EXPECT_EQ(f.mainTabStrip()->y(), 0);
    EXPECT_EQ(f.mainControlDispSelectCommand()->y(), 0);
    // The check allows one pixel because the panel height was rounded from twips.
    EXPECT_NEAR(graph->height(), pageHeight + panel, 1);

    f.mainControlDispSelectCommand()->click();
    EXPECT_EQ(f.mainControlDispSelectCommand()->text(), catalogue().LANG_0007());
    EXPECT_FALSE(f.mainControlPicture()->isHidden());
    EXPECT_EQ(f.mainTabStrip()->y(), panel);
    EXPECT_EQ(graph->height(), pageHeight);
}

// Opening download data (type 0) titles and shows the window, builds three tabs with the graph
// first, and hands the graph the very same DataSet pointer.
TEST_F(DataWindowTest, AttachingSetsCaptionPanelAndPages) {
    DataWindow& f = open(DisplayTestData::threeChannels(50));
    const DataSet& data = *f.baseData();
    EXPECT_EQ(f.windowTitle(), data.dataWindowCaption());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.mainTabStrip()->count(), 3);
    EXPECT_EQ(f.mainTabStrip()->tabText(0), catalogue().LANG_0040());
    EXPECT_EQ(f.mainTabStrip()->tabText(1), catalogue().LANG_0070());
    EXPECT_EQ(f.mainTabStrip()->tabText(2), catalogue().LANG_0265());
    EXPECT_FALSE(f.graphView()->isHidden());
    EXPECT_TRUE(f.pointList()->isHidden());
    EXPECT_EQ(f.graphView()->baseData(), f.baseData());
    EXPECT_TRUE(f.graphView()->dispChangeEnabled());
    // The progress ratio is a percentage and reads 100 once all points are set.
    EXPECT_DOUBLE_EQ(f.dataSettingProgressRatio(), 100);

    // Download data: the save button is on, no real-time frame, no data
    // conversion for a temperature channel.
    EXPECT_TRUE(f.fileSaveCommand()->isEnabled());
    EXPECT_TRUE(f.realFrame()->isHidden());
    EXPECT_TRUE(f.frameScaling()->isHidden());
    EXPECT_EQ(f.fileSaveCommand()->text(), catalogue().LANG_0115());
    EXPECT_EQ(f.printOutCommand()->text(), catalogue().LANG_0071());
    EXPECT_TRUE(f.dataSaveFrame()->title().isEmpty());
    EXPECT_EQ(f.mainControlDispSelectCommand()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.mainControlDispSelectCommand()->font().pointSizeF(), 6);

    // Only the selected tab's page is shown, and selecting another tab hides the rest.
    f.mainTabStrip()->setCurrentIndex(1);
    EXPECT_TRUE(f.graphView()->isHidden());
    EXPECT_FALSE(f.pointList()->isHidden());
    EXPECT_TRUE(f.summaryPage()->isHidden());
    f.mainTabStrip()->setCurrentIndex(2);
    EXPECT_TRUE(f.pointList()->isHidden());
    EXPECT_FALSE(f.summaryPage()->isHidden());
    // The summary counts all 50 points of the set.
    EXPECT_EQ(f.summaryPage()->summary().points, 50);

    // This one call disables both the window's print button and the graph's own print button.
    f.setGraphPrintOutCommandEnabled(false);
    EXPECT_FALSE(f.printOutCommand()->isEnabled());
    EXPECT_FALSE(f.graphView()->graphPrintOutCommand()->isEnabled());
}

// Each case gives the window type and the channel's kind code, then the expected state of the save
// button, the real-time frame and present values, axis changes and the scaling frame. Among these
// cases only type 0 enables saving, only type 1 shows the real-time frame, and only kind 16 shows
// the scaling frame.
TEST_F(DataWindowTest, EachKindOfDataSetsItsButtons) {
    // Kind; save enabled; real-time frame and present values; axis changes;
    // scaling frame.
    const struct {
        int type;
        int kind;
        bool save, real, change, scaling;
    } cases[] = {
        {0, 11, true, false, true, false},
        {1, 11, false, true, false, false},
        {2, 11, false, false, true, false},
        {0, 16, true, false, true, true},
    };
    for (const auto& c : cases) {
        // Five points, one second apart, where each value is its point number.
        auto data = DisplayTestData::make(
            {c.kind}, 5, DisplayTestData::start(), ONE_SECOND, [](int, int j) { return j; },
            c.type);
        DataWindow& f = open(data);
        EXPECT_EQ(f.fileSaveCommand()->isEnabled(), c.save) << c.type;
        EXPECT_EQ(!f.realFrame()->isHidden(), c.real) << c.type;
        EXPECT_EQ(!f.presentValues()->isHidden(), c.real) << c.type;
        EXPECT_EQ(f.graphView()->dispChangeEnabled(), c.change) << c.type;
        EXPECT_EQ(!f.frameScaling()->isHidden(), c.scaling) << c.kind;
        // Whatever the type, the auto box is ticked and the real-time timer is idle after opening.
        EXPECT_TRUE(f.realAutoCheck()->isChecked());
        EXPECT_FALSE(f.realTimer()->isActive());
        // Deleting here nulls `form`, so the next case opens a fresh window and TearDown finds
        // nothing left.
        delete form.data();
    }
}

// The panel prints a header and then seven label/value rows. Labels end exactly at 1900 twips,
// values start at 2100, and each row sits lower than the one before.
TEST_F(DataWindowTest, TheInformationPanelListsTheDataSet) {
    DataWindow& f = open(DisplayTestData::threeChannels(120));
    const QList<TextPictureBox::PrintedText> printed = f.mainControlPicture()->printed();
    // One header plus two texts per row gives 15.
    ASSERT_EQ(printed.size(), 1 + 7 * 2);
    const DataSet& data = *f.baseData();
    EXPECT_EQ(printed[0].text, data.dataWindowName());
    EXPECT_TRUE(printed[0].font.bold());
    EXPECT_EQ(printed[0].font.pointSizeF(), 12);
    EXPECT_EQ(printed[0].y, 100);
    const Catalogue& l = catalogue();
    const QString rows[][2] = {
        {l.INFOMATION_RECOGNITION_NAME(), u"AB12"_qs},
        {l.INFOMATION_REC_HEAD_DATE(), u"2024/05/01 10:00:00"_qs},
        {l.INFOMATION_REC_END_DATE(), u"2024/05/01 10:01:59"_qs},
        {l.INFOMATION_REC_INTERVAL(), data.hardStatus->intervalText()},
        {l.INFOMATION_REC_POINT(), u"120"_qs + l.Lang_POINT()},
        {l.INFOMATION_NAME(), u"QM630-TH"_qs},
        {l.INFOMATION_VERSION(), u"v1.02"_qs},
    };
    const TextPictureBox& panel = *f.mainControlPicture();
    double lastY = printed[0].y;
    // Row r's label is printed[1 + 2r] and its value printed[2 + 2r]. For example, row 3 uses
    // printed[7] and printed[8].
    for (int r = 0; r < 7; ++r) {
        const auto& label = printed[1 + 2 * r];
        const auto& value = printed[2 + 2 * r];
        EXPECT_EQ(label.text, rows[r][0]) << r;
        EXPECT_EQ(value.text, rows[r][1]) << r;
        // Right alignment: the label's left x plus its measured width lands on 1900.
        EXPECT_DOUBLE_EQ(label.x + panel.textWidth(label.text, label.font), 1900) << r;
        EXPECT_EQ(value.x, 2100) << r;
        EXPECT_EQ(label.y, value.y);
        EXPECT_GT(label.y, lastY);
        lastY = label.y;
    }
    // Gaps of 100 before rows 2 and 6 only.
    const double line = panel.textHeight(printed[1].font);
    EXPECT_DOUBLE_EQ(printed[3].y - printed[1].y, line + 100);
    EXPECT_DOUBLE_EQ(printed[5].y - printed[3].y, line);
    EXPECT_DOUBLE_EQ(printed[11].y - printed[9].y, line + 100);
}

// For file data (type 2) the header shows the caption but is placed as if the name were centred on
// 2000 twips. Its x is 2000 minus half the name's width, whatever the caption's own width.
TEST_F(DataWindowTest, AFileWindowHeadsItsPanelWithItsCaptionWhereTheNameWouldStand) {
    auto data = DisplayTestData::threeChannels(5, 2);
    data->hardStatus->remark = u"/data/a rather long file name.csv"_qs;
    DataWindow& f = open(data);
    const TextPictureBox::PrintedText header = f.mainControlPicture()->printed().front();
    EXPECT_EQ(header.text, data->dataWindowCaption());
    const double nameWidth = f.mainControlPicture()->textWidth(data->dataWindowName(), header.font);
    EXPECT_DOUBLE_EQ(header.x, 2000 - nameWidth / 2);
}

// A window with no points closes without a question, still emits formQueryUnload once, and marks
// its data as saved.
TEST_F(DataWindowTest, ClosingAnEmptyWindowAsksNothing) {
    auto empty = DisplayTestData::threeChannels(0);
    DataWindow& f = open(empty);
    // Counts the emissions of formQueryUnload while the window closes.
    QSignalSpy unload(&f, &DataWindow::formQueryUnload);
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(unload.size(), 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(empty->fileSaveFlag);
}

// Answering No closes the window and sets fileSaveFlag, so a second close asks nothing. The
// window's size is written in twips on closing.
TEST_F(DataWindowTest, ClosingAnUnsavedDownloadAsksOnceAndNoClosesIt) {
    auto data = DisplayTestData::threeChannels(30);
    DataWindow& f = open(data);
    resizeTwips(f, 9000, 7000);
    messages.expect(MessageAnswer::No);
    EXPECT_TRUE(f.close());
    ASSERT_EQ(messages.shown.size(), 1);
    // The question is the catalogue text with the window title filled into its placeholder.
    EXPECT_EQ(messages.shown[0], catalogue().LANG_0401().arg(f.windowTitle()));
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(data->fileSaveFlag) << "the data is let go; nothing asks again";
    f.close();
    EXPECT_EQ(messages.shown.size(), 1);
    // The expected value goes from twips to pixels and back, so it matches the pixel size the
    // window really had.
    EXPECT_EQ(stored("SizeW"), QString::number(Twips::fromPixelsX(Twips::toPixelsX(9000))));
    EXPECT_EQ(stored("SizeH"), QString::number(Twips::fromPixelsY(Twips::toPixelsY(7000))));
}

// Closing a window may be called off: the question offers Cancel, which
// keeps the window open with its data, unsaved, and asks again next time.
TEST_F(DataWindowTest, CancelAtTheCloseQuestionKeepsTheWindowAndItsData) {
    auto data = DisplayTestData::threeChannels(30);
    DataWindow& f = open(data);
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(f.close());
    // Exactly one question is asked, and it offers Yes, No and Cancel.
    EXPECT_EQ(messages.buttonsShown, QList<MessageButtons>{MessageButtons::YesNoCancel});
    EXPECT_TRUE(f.isVisible());
    // After Cancel the window still holds the same DataSet, with all 30 points and 30 list rows.
    EXPECT_EQ(f.baseData(), data);
    EXPECT_EQ(data->size(), 30);
    EXPECT_FALSE(data->fileSaveFlag);
    EXPECT_EQ(f.pointList()->rowCount(), 30);

    // The next close asks again, making two questions in all, and No then closes the window.
    messages.expect(MessageAnswer::No);
    EXPECT_TRUE(f.close());
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_FALSE(f.isVisible());
}

// Download data already marked saved (type 0) and file data (type 2) both close with no question.
TEST_F(DataWindowTest, SavedAndFileDataCloseWithoutAQuestion) {
    for (const int type : {0, 2}) {
        auto data = DisplayTestData::threeChannels(30, type);
        if (type == 0) data->fileSaveFlag = true;
        DataWindow& f = open(data);
        EXPECT_TRUE(f.close());
        delete form.data();
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

// On a window with no points, fileSaveCheck closes it without asking.
TEST_F(DataWindowTest, FileSaveCheckOfAnEmptyWindowClosesIt) {
    DataWindow& f = open(DisplayTestData::threeChannels(0));
    ASSERT_TRUE(f.isVisible());
    f.fileSaveCheck();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A stored twips size is applied on opening. If one side does not parse as a number, the whole
// stored size is ignored and the window keeps the size it had before the data was attached.
TEST_F(DataWindowTest, TheStoredSizeIsTakenBackUnlessItIsNoSize) {
    store("SizeW", u"9000"_qs);
    store("SizeH", u"7005"_qs);
    DataWindow& f = open(DisplayTestData::threeChannels(5));
    EXPECT_EQ(f.size(), QSize(Twips::toPixelsX(9000), Twips::toPixelsY(7005)));
    delete form.data();

    store("SizeW", u"wide"_qs);
    // The window is resized before the data is attached, so its kept size can be told apart from
    // the stored one.
    form = new DataWindow;
    form->resize(321, 234);
    form->allDataSet(DisplayTestData::threeChannels(5));
    EXPECT_EQ(form->size(), QSize(321, 234));
}

// A side stored too short to use (a damaged setting: a window less than an
// inch across shows nothing of its data) opens at the default, not as a strip.
TEST_F(DataWindowTest, AStoredSideTooShortToUseTakesTheDefault) {
    // The size a fresh window opens at in this test, before anything is stored here, is taken as
    // the default.
    const QSize usual = open(DisplayTestData::threeChannels(5)).size();
    delete form.data();
    const struct {
        const char* height;
        bool kept;
    } cases[] = {
        {"1e-300", false}, {"0", false},   {"-7005", false},
        {"1439", false},   {"1440", true}, {"7005", true},
    };
    for (const auto& c : cases) {
        store("SizeW", u"9000"_qs);
        store("SizeH", QString::fromLatin1(c.height));
        DataWindow& f = open(DisplayTestData::threeChannels(5));
        // A kept height is converted exactly as stored; otherwise the default height is expected.
        const int height = c.kept ? Twips::toPixelsY(std::stod(c.height)) : usual.height();
        EXPECT_EQ(f.size(), QSize(Twips::toPixelsX(9000), height)) << c.height;
        delete form.data();
    }
}

// ---- in the main window -----------------------------------------------------

class DataWindowInMainWindowTest : public PlatformTest {
  protected:
    // The main window is reset first, so it and the subwindows it parents are destroyed before the
    // platform fixture tears down.
    void TearDown() override {
        main.reset();
        PlatformTest::TearDown();
    }
    std::unique_ptr<MainWindow> main;
};

// Each openDataWindow event adds one subwindow holding a DataWindow for that data set and
// activates the newest one. With nothing stored, each subwindow takes 0.9 of the MDI viewport.
TEST_F(DataWindowInMainWindowTest, EveryDataSetOpensAWindowOfItsOwn) {
    main = std::make_unique<MainWindow>();
    // The hardware-check timer is stopped both before and after wiring, so it is not running while
    // the test drives the windows.
    main->hardCheckTimer()->stop();
    main->show();
    Wiring::connectMainWindow(*main);
    main->hardCheckTimer()->stop();

    auto first = DisplayTestData::threeChannels(40);
    // The second set has one channel of kind 13 with ten points and starts one day after the
    // first.
    auto second = DisplayTestData::make({13}, 10, DisplayTestData::start() + 1, ONE_SECOND,
                                        [](int, int j) { return 50.0 + j; });
    emit ApplicationStatus::events().openDataWindow(first);
    emit ApplicationStatus::events().openDataWindow(second);

    const QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 2);
    auto* a = qobject_cast<DataWindow*>(subs[0]->widget());
    auto* b = qobject_cast<DataWindow*>(subs[1]->widget());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->baseData(), first);
    EXPECT_EQ(b->baseData(), second);
    EXPECT_EQ(b->graphView()->channelCount(), 1);
    EXPECT_TRUE(subs[1]->isVisible());
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), subs[1]);
    EXPECT_EQ(subs[0]->windowTitle(), first->dataWindowCaption());
    // Running the window check by hand puts both windows in the main window's list.
    main->onWindowCheckTimerTimeout();
    EXPECT_EQ(main->windowList().size(), 2);

    // 0.9 of the work area when no size is stored.
    const QSize area = main->mdiArea()->viewport()->size();
    EXPECT_NEAR(subs[0]->width(), area.width() * 0.9, 2);
    EXPECT_NEAR(subs[0]->height(), area.height() * 0.9, 2);

    // Closing one leaves the other as it was; its size is remembered.
    messages.expect(MessageAnswer::No);
    subs[0]->close();
    // Posted deferred deletes are flushed so the closed subwindow is really gone before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(b->baseData(), second);
    // Only the closed window's data was let go; the other window's data stays unsaved.
    EXPECT_FALSE(second->fileSaveFlag);
    EXPECT_TRUE(first->fileSaveFlag);
    EXPECT_FALSE(stored("SizeW").isEmpty());

    // Closing the main window offers the other one's data too.
    messages.expect(MessageAnswer::No);
    // Closing the main window asks about the remaining unsaved data, which is the second question
    // overall.
    EXPECT_TRUE(main->close());
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(second->fileSaveFlag);
}

// Answering Yes on closing starts a save. When the save fails or the file dialog is cancelled, the
// close is refused and the window keeps its data unsaved.
TEST_F(DataWindowInMainWindowTest, ASaveThatFailsOnClosingKeepsTheWindowAndItsData) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    main = std::make_unique<MainWindow>();
    main->hardCheckTimer()->stop();
    main->show();
    Wiring::connectMainWindow(*main);
    main->hardCheckTimer()->stop();
    auto data = DisplayTestData::threeChannels(40);
    emit ApplicationStatus::events().openDataWindow(data);
    const QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    const QPointer<QMdiSubWindow> sub = subs[0];
    const QPointer<DataWindow> window = qobject_cast<DataWindow*>(sub->widget());
    ASSERT_NE(window, nullptr);

    // A folder takes the target file's name, so the file cannot be created there.
    const QString folderInItsPlace = dir.filePath(u"taken.csv"_qs);
    ASSERT_TRUE(QDir().mkpath(folderInItsPlace));
    const QString readOnly = dir.filePath(u"read-only"_qs);
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // The folder is left with owner read and execute only, so no file can be made inside. Root is
    // not held back by this, so that case is skipped when running as root.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    const struct {
        QString path;  // empty: the file dialog is cancelled
        bool skippedAsRoot;
    } cases[] = {
        {folderInItsPlace, false},
        {dir.filePath(u"no-such-folder/data.csv"_qs), false},
        {readOnly + u"/data.csv"_qs, true},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (c.skippedAsRoot && ::geteuid() == 0) continue;
        messages.shown.clear();
        messages.expect(MessageAnswer::Yes);  // save before closing?
        // Yes answers the close question, and Ok answers the error message that follows when a
        // path was given.
        if (!c.path.isEmpty()) messages.expect(MessageAnswer::Ok);
        // The file dialog returns this path, and an empty path means it was cancelled.
        fileDialogs.answers = QStringList{c.path};
        EXPECT_FALSE(sub->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->baseData(), data);
        EXPECT_EQ(data->size(), 40);
        EXPECT_FALSE(data->fileSaveFlag) << "still offered for saving";
        // A cancelled dialog leaves only the first question shown.
        if (c.path.isEmpty()) {
            EXPECT_EQ(messages.shown.size(), 1);
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 2);
        // The error text is a catalogue heading, a CRLF, the path and ": ", followed by a reason.
        const QString head = catalogue().LANG_0058() + u"\r\n"_qs + c.path + u": "_qs;
        EXPECT_TRUE(messages.shown[1].startsWith(head)) << messages.shown[1].toStdString();
        EXPECT_GT(messages.shown[1].size(), head.size()) << "the reason follows the path";
    }

    // Closing the main window stops at the window that kept its data.
    messages.expect(MessageAnswer::Yes);
    messages.expect(MessageAnswer::Ok);
    fileDialogs.answers = QStringList{folderInItsPlace};
    // A failed save during the main window's close refuses that close as well, leaving the one
    // subwindow in place.
    EXPECT_FALSE(main->close());
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);

    // Saved at last, it closes.
    const QString saved = dir.filePath(u"saved.csv"_qs);
    messages.expect(MessageAnswer::Yes);
    fileDialogs.answers = QStringList{saved};
    // With a writable path the save succeeds, so the subwindow closes and is deleted and the file
    // exists.
    EXPECT_TRUE(sub->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(QFileInfo(saved).isFile());
    EXPECT_TRUE(data->fileSaveFlag);
}

}  // namespace

// The window's print button hands the print dialog its selected tab, the data
// set and the channels' pictures, none for a channel that is not shown.
TEST_F(DataWindowTest, PrintButtonOpensThePrintOfTheSelectedTab) {
    // The graph is given room and shown so that printing has pictures to take.
    DataWindow& f = open(DisplayTestData::threeChannels(150));
    resizeTwips(f, 12000, 9000);
    f.show();
    // Clicking channel 2's display box hides that channel, so graph prints carry two pictures
    // instead of three.
    f.graphView()->dataDispCheck(2)->click();
    // The summary page prints the graphs with the summary ticked.
    const struct {
        int tab;
        int kind;
        int lastPoint;
        bool summary;
    } cases[] = {{0, PrintDialog::GraphKind, 0, false},
                 {1, PrintDialog::ListKind, 100, false},
                 {2, PrintDialog::GraphKind, 0, true}};
    for (const auto& c : cases) {
        f.mainTabStrip()->setCurrentIndex(c.tab);
        printer.calls.clear();
        int kind = 0;
        int lastPoint = 0;
        bool summary = false;
        // The dialog is modal, so click() below blocks. This zero-delay timer runs inside the
        // dialog's event loop, reads its settings and presses OK.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            kind = dialog->printKind();
            // The range end is read only for list prints.
            lastPoint = kind == PrintDialog::ListKind ? dialog->rangeEnd() : 0;
            summary = dialog->summaryCheck->isChecked();
            dialog->okCommand->click();
        });
        f.printOutCommand()->click();
        EXPECT_EQ(kind, c.kind) << c.tab;
        EXPECT_EQ(lastPoint, c.lastPoint);
        EXPECT_EQ(summary, c.summary);
        if (c.kind == PrintDialog::GraphKind) {
            // In graph prints the printer records one picture for each shown channel.
            EXPECT_EQ(printer.of(RecordingPrinter::Op::Picture).size(), 2) << "channel 2 is hidden";
        }
    }
}

// The printed graphs are the pictures as they are shown, markers and all.
TEST_F(DataWindowTest, ThePrintedGraphsShowTheMarkers) {
    DataWindow& f = open(DisplayTestData::threeChannels(150));
    resizeTwips(f, 12000, 9000);
    f.show();
    // Marker A is placed at the time of the 51st point, 50 seconds in.
    f.graphView()->setMarkerTime(GraphView::Marker::A, DisplayTestData::start() + 50 * ONE_SECOND);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->okCommand->click();
    });
    f.printOutCommand()->click();
    const QList<RecordingPrinter::Call> pictures = printer.of(RecordingPrinter::Op::Picture);
    ASSERT_EQ(pictures.size(), 3);
    // Each printed picture must hold more pixels in marker A's colour, alpha ignored, than half
    // its height.
    for (const RecordingPrinter::Call& c : pictures) {
        int marked = 0;
        for (int y = 0; y < c.picture.height(); ++y)
            for (int x = 0; x < c.picture.width(); ++x)
                if ((c.picture.pixel(x, y) & 0xFFFFFF) == (GraphView::MARKER_A_COLOUR & 0xFFFFFF))
                    ++marked;
        EXPECT_GT(marked, c.picture.height() / 2);
    }
    // The window's own pictures stay without them.
    EXPECT_EQ(f.graphView()->printedPicture(1).size(), f.graphView()->graphPicture(1)->size());
}
