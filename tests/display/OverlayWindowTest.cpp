/*
 * Drives an overlay window over two open data windows with real Qt events, offscreen, and checks
 * what it lists, draws, reads, exports and prints. The fixture opens a one-second download and a
 * ten-second file seven days later, then shows the overlay, which each test reaches through the
 * QPointer fields. Tests then act through combo boxes, list check states, mouse, wheel and button
 * events, or direct setters, and read the result back from the overlay's layout, its last
 * drawing's image, its picture's readings or the recording printer. Both print tests queue a
 * zero-delay timer before clicking Print, so the modal dialog's event loop runs it and presses a
 * command.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QWheelEvent>

#include "DisplayTestData.h"
#include "catalogue/Catalogue.h"
#include "core/NumberFormat.h"
#include "display/DataWindow.h"
#include "display/GraphMarkerPanel.h"
#include "display/GraphPictureParts.h"
#include "display/OpenDataSets.h"
#include "display/OverlayPicture.h"
#include "display/OverlayWindow.h"
#include "graph_axis/GraphMarkers.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"
#include "print/PrintTestSupport.h"

namespace {

using DateTimeSerial::ONE_SECOND;

// Two data windows, a download every second and a file every ten seconds a
// week later, with an overlay window over them: real widgets, offscreen.
class OverlayWindowTest : public PrintTestSupport::PdfHostTest {
  protected:
    void SetUp() override {
        PdfHostTest::SetUp();
        // The download has 600 points one second apart, so it spans 599 s; the generator's c == 2
        // gives a flat 50.0 and the others rise by 0.01 per point.
        first =
            open(DisplayTestData::make({11, 13, 14}, 600, DisplayTestData::start(), ONE_SECOND,
                                       [](int c, int j) { return c == 2 ? 50.0 : c + j * 0.01; }));
        // Sixty points ten seconds apart span 590 s and start seven days after the download, so by
        // clock the two never overlap.
        auto file = DisplayTestData::make(
            {11}, 60, DisplayTestData::start() + 7, 10 * ONE_SECOND,
            [](int, int j) { return 20.0 - j * 0.1; }, 2);
        // The legend check below looks for this remark in the file's line text.
        file->hardStatus->remark = QStringLiteral("store.csv");
        second = open(file);
        overlay = new OverlayWindow;
        // A fixed size keeps the picture's pixel size, and so pixelAt and shownSize, the same from
        // run to run.
        overlay->resize(1000, 600);
        overlay->show();
    }
    void TearDown() override {
        // QPointer::data() is null once a test has destroyed a window, and deleting null does
        // nothing, so windows a test closed or deleted are not deleted twice.
        delete overlay.data();
        delete first.data();
        delete second.data();
        PdfHostTest::TearDown();
    }

    // The caller owns the returned window; the fixture keeps it only through a QPointer.
    DataWindow* open(std::shared_ptr<DataSet> data) {
        auto* form = new DataWindow;
        form->allDataSet(std::move(data));
        form->baseData()->fileSaveFlag = true;
        return form;
    }

    // A pixel of the picture at axis time `t` and value `v`.
    QPointF pixelAt(double t, double v) const {
        // Uses the drawn image's size, not the widget's, so the point lands where the drawing put
        // time t and value v.
        const QSizeF size(overlay->picture()->image().size());
        return {overlay->timeAxis().timeToColumn(t, size.width()),
                overlay->valueAxis().valueToRow(v, size.height())};
    }

    // Counts pixels whose low 24 bits match, ignoring alpha: 0xFF123456 and 0x00123456 both count
    // as 0x123456.
    static int count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    }

    QPointer<DataWindow> first;
    QPointer<DataWindow> second;
    QPointer<OverlayWindow> overlay;
};

TEST_F(OverlayWindowTest, OpenDataWindowsOfferTheirChannelsOfOneQuantityEachInItsColour) {
    const OverlayLayout& layout = overlay->overlay();
    EXPECT_EQ(layout.setCount(), 2);
    EXPECT_EQ(layout.unit(), DataKind::kindUnit(11));
    // Temperature and dew point of the download, temperature of the file.
    ASSERT_EQ(overlay->lineList()->count(), 3);
    EXPECT_EQ(overlay->quantityCombo()->count(), 2) << "°C and %RH";
    // Item 2 is the file's line, listed after the download's two.
    const QString legend = overlay->lineList()->item(2)->text();
    EXPECT_TRUE(legend.contains(u"store.csv"_qs)) << legend.toStdString();
    EXPECT_TRUE(legend.contains(second->baseData()->firstTimeText()));
    EXPECT_TRUE(overlay->lineList()->item(0)->text().contains(
        first->baseData()->hardStatus->loggerNameText()));

    const QImage image = overlay->lastDrawing().image;
    ASSERT_TRUE(overlay->lastDrawing().plotted);
    // More than 20 pixels per colour proves each line was drawn, not just a legend swatch.
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(overlay->lastDrawing().lineSegments[static_cast<std::size_t>(k)], 0) << k;
        EXPECT_GT(count(image, OverlayPalette::screen(k)), 20) << "line " << k << " in its colour";
    }
    EXPECT_GT(overlay->legend()->height(), 0);

    // Humidity offers the download's humidity alone.
    overlay->quantityCombo()->setCurrentIndex(1);
    // Picking the second quantity rebuilds the line list for that unit alone.
    EXPECT_EQ(layout.unit(), DataKind::kindUnit(13));
    EXPECT_EQ(overlay->lineList()->count(), 1);

    // Unticking a line leaves it out of the picture.
    overlay->quantityCombo()->setCurrentIndex(0);
    // Changing the check state alone redraws; the unticked line's colour then has no pixel.
    overlay->lineList()->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(layout.drawnLines(), (std::vector<int>{0, 1}));
    EXPECT_EQ(count(overlay->lastDrawing().image, OverlayPalette::screen(2)), 0);
}

TEST_F(OverlayWindowTest, ByStartTheAxisCountsElapsedTimeFromEachSetsFirstPoint) {
    const TimeAxis& date = overlay->timeAxis();
    EXPECT_DOUBLE_EQ(date.shownStart, DisplayTestData::start());
    EXPECT_GT(date.shownEnd, DisplayTestData::start() + 7);
    // By clock the first axis labels are dates, hence the slash.
    EXPECT_TRUE(overlay->lastDrawing().firstTimeLabels.value(0).contains(u'/'));

    overlay->startOption()->click();
    EXPECT_EQ(overlay->overlay().alignment(), OverlayAlignment::Start);
    // By start, every set's first point sits on ELAPSED_BASE, so the axis begins there.
    EXPECT_DOUBLE_EQ(date.shownStart, OverlayLayout::ELAPSED_BASE);
    // The download's 599 seconds are longer than the file's 590.
    EXPECT_NEAR(date.shownEnd - date.shownStart, 599 * ONE_SECOND, 1e-9);
    const QStringList labels = overlay->lastDrawing().firstTimeLabels;
    ASSERT_FALSE(labels.isEmpty());
    // Elapsed labels under ten minutes start with a zero hour.
    for (const QString& label : labels)
        EXPECT_TRUE(label.startsWith(u"00:"_qs)) << label.toStdString();
    // Elapsed time has no second label row, unlike a date and clock.
    EXPECT_TRUE(overlay->lastDrawing().secondTimeLabels.value(0).isEmpty());

    overlay->clockOption()->click();
    EXPECT_DOUBLE_EQ(date.shownStart, DisplayTestData::start());
}

TEST_F(OverlayWindowTest, TheCursorReadsEverySetAtItsNearestPointInItsColour) {
    overlay->startOption()->click();
    // Points count from 1 at 0 s, so 100 s into the download is its point 101.
    const double t = OverlayLayout::ELAPSED_BASE + 100 * ONE_SECOND;
    QMouseEvent move(QEvent::MouseMove, pixelAt(t, 5), QPointF(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(overlay->picture(), &move);
    const auto& readings = overlay->picture()->readings();
    ASSERT_EQ(readings.size(), 3u);
    // A pixel is several seconds wide: the line's own nearest point reads.
    const OverlayReading a =
        overlay->overlay().readAt(0, overlay->timeAxis().xToTime(overlay->timeAxis().timeToX(t)));
    EXPECT_NEAR(a.point, 101, 3);
    EXPECT_TRUE(readings[0].text.endsWith(NumberFormat::format(a.value, u"0.0"_qs)) ||
                readings[0].text.contains(QString::number(a.value, 'f', 1)))
        << readings[0].text.toStdString();
    // The file's points are 10 s apart: 100 s is point 11, value 20 - 11 × 0.1 = 18.9.
    const OverlayReading b = overlay->overlay().readAt(2, t);
    EXPECT_EQ(b.point, 11);
    EXPECT_TRUE(readings[2].text.contains(QString::number(20.0 - 11 * 0.1, 'f', 1)))
        << readings[2].text.toStdString();
    // Every reading carries its line's screen colour and a dot on the line.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(readings[k].colour, OverlayPalette::screen(static_cast<int>(k)));
        EXPECT_TRUE(readings[k].dot.has_value()) << k;
    }
    EXPECT_TRUE(
        overlay->picture()->marks().readOut.contains(GraphMarkers::durationText(100 * ONE_SECOND)));

    // Ctrl+click places marker A; the table reads every set there.
    QMouseEvent click(QEvent::MouseButtonPress, pixelAt(t, 5), QPointF(), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(overlay->picture(), &click);
    ASSERT_TRUE(overlay->markerTime(OverlayWindow::Marker::A));
    EXPECT_FALSE(overlay->markerPanel()->isHidden());
    // One table row for each of the three lines.
    EXPECT_EQ(overlay->markerPanel()->rowCount(), 3);
    EXPECT_EQ(overlay->picture()->markerLines().size(), 1u);
    // Its heading gives the elapsed time, as the axis does.
    const QString heading =
        overlay->markerPanel()->horizontalHeaderItem(GraphMarkerPanel::ValueA)->text();
    EXPECT_TRUE(heading.contains(GraphMarkers::durationText(
        *overlay->markerTime(OverlayWindow::Marker::A) - OverlayLayout::ELAPSED_BASE)))
        << heading.toStdString();
}

// By clock the file's set lies a week after the download: the cursor in the
// download's ten minutes reads the download's lines alone, and beyond every
// set's points it reads nothing.
TEST_F(OverlayWindowTest, TheCursorReadsOnlySetsWithAPointNearIt) {
    // Sends a bare mouse move at time t and returns how many sets gave a reading.
    const auto moveTo = [this](double t) {
        QMouseEvent move(QEvent::MouseMove, pixelAt(t, 5), QPointF(), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(overlay->picture(), &move);
        return overlay->picture()->readings().size();
    };
    const double start = DisplayTestData::start();
    // 100 s into the download, inside its 599 s: its two lines read, the file's does not.
    EXPECT_EQ(moveTo(start + 100 * ONE_SECOND), 2u);
    // 100 s into the file's 590 s: only its one line reads.
    EXPECT_EQ(moveTo(start + 7 + 100 * ONE_SECOND), 1u);
    EXPECT_EQ(moveTo(start + 3), 0u) << "days from any point";
    EXPECT_FALSE(overlay->picture()->marks().readOut.isEmpty()) << "the time is still read";
}

// The legend and the marker table under the picture take its room: the
// picture is drawn again for the room it has, its labels whole.
TEST_F(OverlayWindowTest, ThePictureIsDrawnAgainWhenTheRoomUnderItChanges) {
    // processEvents lets the queued relayout and redraw run before the image size is compared with
    // the widget's.
    const auto drawnForItsRoom = [this] {
        QCoreApplication::processEvents();
        return overlay->picture()->image().size() == overlay->picture()->size();
    };
    ASSERT_TRUE(drawnForItsRoom());
    const int high = overlay->picture()->height();
    // Showing the marker panel takes height from the picture, which must be drawn again at the new
    // size.
    overlay->setMarkerTime(OverlayWindow::Marker::A, DisplayTestData::start() + 0.001);
    EXPECT_TRUE(drawnForItsRoom());
    EXPECT_LT(overlay->picture()->height(), high);
    // Unticking a line changes the legend's height and so the picture's room.
    overlay->setLineTicked(2, false);
    EXPECT_TRUE(drawnForItsRoom());
    overlay->setMarkerTime(OverlayWindow::Marker::A, std::nullopt);
    EXPECT_TRUE(drawnForItsRoom());
    overlay->resize(900, 500);
    EXPECT_TRUE(drawnForItsRoom());
}

// The markers the picture shows are in its exported pictures and its print,
// in the screen's colours on the picture and in paper's in the SVG.
TEST_F(OverlayWindowTest, TheMarkersAreInTheExportedAndPrintedPicture) {
    overlay->startOption()->click();
    const double start = OverlayLayout::ELAPSED_BASE;
    overlay->setMarkerTime(OverlayWindow::Marker::A, start + 100 * ONE_SECOND);
    overlay->setMarkerTime(OverlayWindow::Marker::B, start + 300 * ONE_SECOND);
    ASSERT_EQ(overlay->picture()->markerLines().size(), 2u);
    QCoreApplication::processEvents();
    // Both the on-screen size and a larger export must show the markers.
    for (const QSize size : {overlay->shownSize(), QSize(1600, 900)}) {
        const QImage image = overlay->renderImage(size);
        EXPECT_GT(count(image, GraphView::MARKER_A_COLOUR), 50) << size.width();
        EXPECT_GT(count(image, GraphView::MARKER_B_COLOUR), 50) << size.width();
    }
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(overlay->writeSvg(QSize(800, 500), svg, overlay->caption()));
    // QColor::name gives the "#rrggbb" form the SVG writes.
    const auto hex = [](QRgb c) { return QColor(c).name().toLatin1(); };
    // The SVG is in paper's colours, so it holds the markers' inverted colours.
    EXPECT_TRUE(svg.data().contains(hex(GraphPictureParts::inverted(GraphView::MARKER_A_COLOUR))));
    EXPECT_TRUE(svg.data().contains(hex(GraphPictureParts::inverted(GraphView::MARKER_B_COLOUR))));

    // The print is of the exported picture.
    printer.calls.clear();
    // Clearing first leaves only this print's calls to count.
    Platform::setPrinter(&printer);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->okCommand->click();
    });
    overlay->printCommand()->click();
    const auto pictures = printer.of(RecordingPrinter::Op::Picture);
    // One print call of the picture, and that picture holds marker A's colour.
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_GT(count(pictures[0].picture, GraphView::MARKER_A_COLOUR), 50);
}

TEST_F(OverlayWindowTest, DragWheelButtonsAndHistoryChangeTheSharedAxes) {
    TimeAxis& date = overlay->timeAxis();
    const double start = date.shownStart;
    const double end = date.shownEnd;
    const double mid = (start + end) / 2;
    // An angle delta of 120 is one wheel notch, at the middle of the time span.
    QWheelEvent wheel(pixelAt(mid, 5), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overlay->picture(), &wheel);
    // One notch narrows the span by WHEEL_ZOOM_PER_NOTCH, so the new span times it gives back the
    // old.
    EXPECT_NEAR((date.shownEnd - date.shownStart) * GraphView::WHEEL_ZOOM_PER_NOTCH, end - start,
                1e-6);

    const double top = overlay->valueAxis().shownTop;
    // With Ctrl the wheel zooms values, not time.
    QWheelEvent ctrl(pixelAt(mid, 5), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overlay->picture(), &ctrl);
    EXPECT_LT(overlay->valueAxis().shownTop, top);

    // A Shift+drag zooms time only.
    const double left = date.shownStart + (date.shownEnd - date.shownStart) * 0.25;
    const double right = date.shownStart + (date.shownEnd - date.shownStart) * 0.5;
    const double bottom = overlay->valueAxis().shownBottom;
    QMouseEvent press(QEvent::MouseButtonPress, pixelAt(left, 5), QPointF(), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(overlay->picture(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pixelAt(right, 5), QPointF(), Qt::LeftButton,
                        Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(overlay->picture(), &release);
    // The tolerance is 1% of the dragged width, allowing for pixel rounding.
    EXPECT_NEAR(date.shownStart, left, (right - left) * 0.01);
    EXPECT_NEAR(date.shownEnd, right, (right - left) * 0.01);
    EXPECT_DOUBLE_EQ(overlay->valueAxis().shownBottom, bottom);

    // The zoom out and the drag are undone in turn, leaving the time axis as the wheel left it.
    overlay->runOperation(OverlayWindow::Operation::DateZoomOut);
    EXPECT_TRUE(overlay->zoomBack());
    EXPECT_TRUE(overlay->zoomBack());
    // A notch about the middle narrows both ends equally: with a span of 100, 100 - 100 / 1.25 =
    // 20, halved, puts the start 10 in.
    EXPECT_NEAR(date.shownStart, start + ((end - start) - (end - start) / 1.25) / 2, 1e-6);
    EXPECT_TRUE(overlay->zoomForward());
    // Just returns to the full extent the axis first showed.
    overlay->runOperation(OverlayWindow::Operation::Just);
    EXPECT_DOUBLE_EQ(date.shownStart, start);
    EXPECT_DOUBLE_EQ(date.shownEnd, end);
}

TEST_F(OverlayWindowTest, ARealTimeSetGrowsOnTheGraphAndAClosedWindowTakesItsSetAway) {
    // A ten-point set, its generator's last argument 1, opened while the overlay is already up.
    auto live = DisplayTestData::make(
        {11}, 10, DisplayTestData::start() + 1, ONE_SECOND, [](int, int) { return 30.0; }, 1);
    QPointer<DataWindow> realTime = open(live);
    ASSERT_EQ(overlay->overlay().setCount(), 3);
    EXPECT_EQ(overlay->lineList()->count(), 4);
    const int drawings = overlay->drawingCount();
    // Five more points, continuing one second after the tenth.
    auto more = DisplayTestData::make(
        {11}, 5, DisplayTestData::start() + 1 + 10 * ONE_SECOND, ONE_SECOND,
        [](int, int) { return 31.0; }, 1);
    live->appendData(*more);
    // Appending grows the overlay's copy of that set to 10 + 5 points and draws again.
    EXPECT_EQ(overlay->overlay().set(2).copies().size(), 15);
    EXPECT_GT(overlay->drawingCount(), drawings);

    // Closing the data windows drops their sets, and the overlay keeps no
    // copy of them.
    std::weak_ptr<DataSet> gone = live;
    live.reset();
    more.reset();
    realTime->close();
    delete realTime.data();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(overlay->overlay().setCount(), 2);
    EXPECT_EQ(overlay->lineList()->count(), 3);
    // Closing the download drops its set and both its lines, leaving the file's one.
    first->close();
    EXPECT_EQ(overlay->overlay().setCount(), 1);
    EXPECT_EQ(overlay->lineList()->count(), 1);
    EXPECT_TRUE(overlay->lastDrawing().plotted);
}

TEST_F(OverlayWindowTest, ASetConvertedAnewIsCopiedAgain) {
    // What a data conversion does to the set's values, then what the data
    // window says of it.
    const std::shared_ptr<DataSet> data = second->baseData();
    const int index = overlay->overlay().indexOf(data.get());
    ASSERT_GE(index, 0);
    // The value changes without notice, so the overlay's copy still has the old one.
    data->dataValue(1)->changeBaseValue(1, CellValue(55.0));
    EXPECT_NE(overlay->overlay().set(index).copies().values(1)[1], 55.0);
    // After the change is announced the set is copied again; its index is looked up anew because
    // it may have moved.
    OpenDataSets::instance().changed(data);
    const int again = overlay->overlay().indexOf(data.get());
    ASSERT_GE(again, 0);
    EXPECT_EQ(overlay->overlay().set(again).copies().values(1)[1], 55.0);
    // Copying again replaces the set rather than adding a second.
    EXPECT_EQ(overlay->overlay().setCount(), 2);
}

TEST_F(OverlayWindowTest, TheExportHasThePicturesSizeAndThePrintAPdfPage) {
    const QSize shown = overlay->shownSize();
    ASSERT_FALSE(shown.isEmpty());
    // The export takes any size asked for, the shown one or larger.
    EXPECT_EQ(overlay->renderImage(shown).size(), shown);
    EXPECT_EQ(overlay->renderImage(QSize(1600, 900)).size(), QSize(1600, 900));

    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    ASSERT_TRUE(overlay->writeSvg(QSize(800, 500), svg, overlay->caption()));
    // The written SVG must parse.
    QSvgRenderer renderer(svg.data());
    EXPECT_TRUE(renderer.isValid());

    // Through the print dialog, with the legend in its information.
    const QString pdf = out.filePath(u"overlay.pdf"_qs);
    // The file dialog answers with this path, so the print goes to a PDF file.
    fileDialogs.answers = {pdf};
    QStringList information;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        information = dialog->infoLines();
        dialog->okCommand->click();
    });
    overlay->printCommand()->click();
    // The dialog's information lines are the overlay's, including the legend of its first drawn
    // line.
    EXPECT_EQ(information, overlay->printInformation());
    ASSERT_FALSE(overlay->overlay().drawnLines().empty());
    EXPECT_TRUE(information.contains(
        overlayLegendText(overlay->overlay(), overlay->overlay().drawnLines().front())));
    EXPECT_TRUE(messages.shown.isEmpty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A real PDF page, not just a header, is more than 2000 bytes.
    EXPECT_GT(bytes.size(), 2000);
}

}  // namespace
