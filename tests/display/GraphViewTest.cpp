#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

#include "DisplayTestData.h"
#include "catalogue/Catalogue.h"
#include "core/Twips.h"
#include "display/GraphView.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxes.h"
#include "graph_axis/ValueAxis.h"
#include "support/TestPlatform.h"

namespace {

using DateTimeSerial::ONE_SECOND;

class GraphViewTest : public PlatformTest {
  protected:
    // A graph control of `width` × `height` twips showing `data`.
    GraphView& Show(std::shared_ptr<DataSet> data, double width = 12000, double height = 7000) {
        graph = std::make_unique<GraphView>();
        graph->resize(Twips::ToPixelsX(width), Twips::ToPixelsY(height));
        graph->SetData(std::move(data));
        graph->show();
        return *graph;
    }

    static bool IsLine(QRgb pixel) { return (pixel & 0xFFFFFF) == 0x00FFFF; }

    // The line colour at (x, y) or one pixel beside it.
    static bool LineNear(const QImage& image, double x, double y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint p(static_cast<int>(std::lround(x)) + dx,
                               static_cast<int>(std::lround(y)) + dy);
                if (image.rect().contains(p) && IsLine(image.pixel(p))) return true;
            }
        return false;
    }

    std::unique_ptr<GraphView> graph;
};

TEST_F(GraphViewTest, ThreeChannelsShareTheHeightAboveTheBar) {
    GraphView& g = Show(DisplayTestData::ThreeChannels(50));
    const double H = Twips::FromPixelsY(g.height());
    EXPECT_NEAR(g.PictureHeight(), (H - 645) / 3, 1e-9);
    EXPECT_NEAR(g.PictureHeight(), 2118, 5);
    EXPECT_TRUE(g.G_VScroll()->isHidden());
    int bottom = 0;
    for (int i = 1; i <= 3; ++i) {
        QWidget* picture = g.GraphPicture(i);
        ASSERT_FALSE(picture->isHidden()) << i;
        EXPECT_EQ(picture->y(), bottom) << "pictures stack without gaps";
        EXPECT_NEAR(picture->height(), Twips::ToPixelsY(2118), 1) << i;
        EXPECT_EQ(picture->width(), g.width() - Twips::ToPixelsX(570)) << i;
        EXPECT_EQ(g.SepaGraphControlPicture(i)->x(), picture->width()) << i;
        bottom = picture->y() + picture->height();
        EXPECT_EQ(g.GraphValueSub().Items(i)->SUB_DATA_GRAPH_IMAGE, picture->grab().toImage())
            << "the picture kept is the one shown";
    }
    EXPECT_NEAR(g.GraphControlPicture()->y(), Twips::ToPixelsY(H - 645), 1);
    EXPECT_EQ(g.GraphControlPicture()->width(), g.width());
}

TEST_F(GraphViewTest, FourChannelsScrollAtTheMinimumHeight) {
    GraphView& g =
        Show(DisplayTestData::Make({11, 13, 16, 17}, 50, DisplayTestData::Start(), ONE_SECOND,
                                   [](int c, int j) { return c + j * 0.01; }));
    const double H = Twips::FromPixelsY(g.height());
    EXPECT_EQ(g.PictureHeight(), 2000);
    ASSERT_FALSE(g.G_VScroll()->isHidden());
    // The scroll bar runs over what does not fit: 645 + 4 × 2000 − 7000.
    EXPECT_NEAR(g.G_VScroll()->maximum(), 645 + 8000 - H, 0.5);
    EXPECT_NEAR(g.G_VScroll()->maximum(), 1645, 15);
    EXPECT_NEAR(g.GraphPicture(1)->width(), g.width() - Twips::ToPixelsX(570 + 250), 1);
    EXPECT_EQ(g.GraphPicture(4)->y(), Twips::ToPixelsY(6000));
    // The fourth picture runs on behind the bar, which hides it.
    QWidget* bar = g.GraphControlPicture();
    EXPECT_EQ(g.grab(bar->geometry()).toImage(), bar->grab().toImage());

    g.G_VScroll()->setValue(g.G_VScroll()->maximum());
    EXPECT_EQ(g.ScrollOffset(), -g.G_VScroll()->maximum());
    EXPECT_EQ(g.GraphPicture(1)->y(), Twips::ToPixelsY(g.ScrollOffset()));
}

TEST_F(GraphViewTest, ChecksFollowTheKindsAndTheLastShownChannelCannotBeHidden) {
    // The dew point is not shown at first.
    GraphView& g = Show(DisplayTestData::Make({11, 13, 14}, 20, DisplayTestData::Start(),
                                              ONE_SECOND, [](int c, int) { return c; }));
    EXPECT_TRUE(g.DataDispCheck(1)->isChecked());
    EXPECT_TRUE(g.DataDispCheck(2)->isChecked());
    EXPECT_FALSE(g.DataDispCheck(3)->isChecked());
    EXPECT_TRUE(g.GraphPicture(3)->isHidden());
    EXPECT_TRUE(g.GraphValueSub().Items(3)->SUB_DATA_GRAPH_IMAGE.isNull());
    EXPECT_EQ(g.DataDispLabel(1)->text(), u"温度[℃]   "_qs);
    EXPECT_EQ(g.DataDispLabel(3)->text(), u"露点[℃]   "_qs);
    EXPECT_GT(g.DataDispLabel(2)->x(), g.DataDispCheck(2)->x());
    EXPECT_GE(g.DataDispCheck(2)->x(), g.DataDispLabel(1)->x() + g.DataDispLabel(1)->width() - 1);
    EXPECT_NEAR(g.PictureHeight(), (Twips::FromPixelsY(g.height()) - 645) / 2, 1e-9);

    g.DataDispCheckValue(2, 0);
    EXPECT_TRUE(g.GraphPicture(2)->isHidden());
    EXPECT_TRUE(g.GraphValueSub().Items(2)->SUB_DATA_GRAPH_IMAGE.isNull());
    EXPECT_FALSE(g.DataDispCheck(1)->isEnabled());
    EXPECT_FALSE(g.G_Close_Command(1)->isEnabled());

    g.DataDispCheckValue(3, 1);
    EXPECT_TRUE(g.DataDispCheck(1)->isEnabled());
    EXPECT_TRUE(g.G_Close_Command(3)->isEnabled());
    EXPECT_FALSE(g.GraphValueSub().Items(3)->SUB_DATA_GRAPH_IMAGE.isNull());
}

TEST_F(GraphViewTest, ButtonsExistWithTheirCaptionsAndFollowTheChangeFlag) {
    GraphView& g = Show(DisplayTestData::ThreeChannels(10));
    EXPECT_EQ(g.DataDispFrame()->title(), Langage().LANG_0112());
    EXPECT_EQ(g.GraphPrintOutCommand()->text(), Langage().LANG_0071());
    EXPECT_EQ(g.G_Just_Command()->text(), Langage().LANG_0102());
    EXPECT_EQ(g.G_Date_Zoom_In_Command()->text(), u"+"_qs);
    EXPECT_EQ(g.G_ZOOM_OUT_Command(2)->text(), u"-"_qs);
    EXPECT_FALSE(g.G_UP_Command(1)->icon().isNull());
    EXPECT_FALSE(g.G_Close_Command(3)->icon().isNull());
    // From the right: the whole-range button, the time frame, the print button.
    EXPECT_LT(g.GraphControlFrame()->x() + g.GraphControlFrame()->width(), g.G_Just_Command()->x());
    EXPECT_LT(g.GraphPrintOutCommand()->x() + g.GraphPrintOutCommand()->width(),
              g.GraphControlFrame()->x());

    // A new control lets nobody change the axes until the window says so.
    EXPECT_FALSE(g.DispChangeEnableFrag());
    EXPECT_FALSE(g.G_ZOOM_IN_Command(1)->isEnabled());
    EXPECT_FALSE(g.G_Just_Command()->isEnabled());
    g.setDispChangeEnableFrag(true);
    EXPECT_TRUE(g.G_ZOOM_IN_Command(1)->isEnabled());
    EXPECT_TRUE(g.G_DOWN_Command(3)->isEnabled());
    EXPECT_TRUE(g.G_Left_Command()->isEnabled());
    EXPECT_TRUE(g.G_Just_Command()->isEnabled());
    EXPECT_TRUE(g.GraphControlFrame()->isEnabled());

    g.setGraphPrintOutCommandEnabled(false);
    EXPECT_FALSE(g.GraphPrintOutCommand()->isEnabled());
}

// Qt caches the pixmaps an icon paints under the icon's key; icons made anew
// for every graph filled that cache with copies while windows came and went.
TEST_F(GraphViewTest, EveryGraphShowsTheSameMarkIcons) {
    GraphView& first = Show(DisplayTestData::ThreeChannels(10));
    const qint64 up = first.G_UP_Command(1)->icon().cacheKey();
    const qint64 close = first.G_Close_Command(1)->icon().cacheKey();
    EXPECT_NE(up, close);
    EXPECT_EQ(first.G_UP_Command(3)->icon().cacheKey(), up);
    GraphView& second = Show(DisplayTestData::ThreeChannels(20));
    EXPECT_EQ(second.G_UP_Command(2)->icon().cacheKey(), up);
    EXPECT_EQ(second.G_Close_Command(2)->icon().cacheKey(), close);
}

TEST_F(GraphViewTest, ASetEndingBeforeTheRangeDrawsGridAndLabelsOnly) {
    GraphView& g = Show(DisplayTestData::ThreeChannels(100));
    const double later = DisplayTestData::Start() + 2;
    g.GraphDateTimeSub().Set_DispDate(later, later + 1.0 / 24);
    g.DrawAllGraphs();
    for (int i = 1; i <= 3; ++i) {
        const GraphPictureDrawing& d = *g.LastDrawing(i);
        ASSERT_TRUE(d.Plotted) << i;
        EXPECT_FALSE(d.DateGridLines.empty()) << i;
        EXPECT_FALSE(d.ValueGridLines.empty()) << i;
        EXPECT_EQ(d.DateLabels.size(), d.DateGridLines.size()) << i;
        EXPECT_EQ(d.ValueLabels.size(), d.ValueGridLines.size()) << i;
        EXPECT_EQ(d.LineSegments + d.Dots, 0) << i;
        EXPECT_TRUE(d.Statistics.isEmpty()) << i;
        EXPECT_EQ(g.GraphValueSub().Items(i)->SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT, 0);
        for (int y = 0; y < d.Image.height(); ++y)
            for (int x = 0; x < d.Image.width(); ++x)
                ASSERT_FALSE(IsLine(d.Image.pixel(x, y))) << "no data line at " << x << ',' << y;
    }
    EXPECT_EQ(g.GraphDateTimeSub().SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT, 101);
    EXPECT_EQ(g.GraphDateTimeSub().SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT, 0);
}

TEST_F(GraphViewTest, TitleAndStatisticsOfTheDisplayedPoints) {
    // Two equal highest values: the statistics name the earlier.
    GraphView& g =
        Show(DisplayTestData::Make({11}, 6, DisplayTestData::Start(), ONE_SECOND, [](int, int j) {
            const double v[] = {21.5, 25.25, 25.25, 20.0, 22.0, 23.0};
            return v[j - 1];
        }));
    const GraphPictureDrawing& d = *g.LastDrawing(1);
    EXPECT_EQ(d.Title, u"温度[℃]"_qs);
    const ValueAxis& axis = *g.GraphValueSub().Items(1);
    EXPECT_EQ(axis.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT, 2);
    EXPECT_EQ(axis.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT, 4);
    EXPECT_NEAR(axis.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE, 137.0 / 6, 1e-12);
    EXPECT_EQ(d.Statistics, u"最小 20.00    最大 25.25    平均 22.83"_qs);
}

TEST_F(GraphViewTest, TheTimeLabelsEndClearOfThePicturesLowerEdge) {
    // Pictures meet edge to edge on the screen, and a printed picture gets a
    // frame round it: the labels under the plot must end inside the picture.
    for (const double height : {7000.0, 20000.0}) {
        GraphView& g = Show(DisplayTestData::ThreeChannels(100), 12000, height);
        const QImage image = g.GraphValueSub().Items(1)->SUB_DATA_GRAPH_IMAGE;
        ASSERT_FALSE(image.isNull());
        ASSERT_FALSE(g.LastDrawing(1)->TimeLabels.isEmpty());
        int lowestInk = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0) lowestInk = y;
        EXPECT_LE(lowestInk, image.height() - 3) << height;
    }
}

TEST_F(GraphViewTest, LabelsHaveOneDecimalBelowAStepOfOneAndNoneFromIt) {
    GraphView& g = Show(DisplayTestData::ThreeChannels(100));
    ValueAxis& axis = *g.GraphValueSub().Items(1);
    const struct {
        double bottom, top, step;
        QString example;
    } cases[] = {{12.4, 12.6, 0.1, u"12.5 "_qs}, {12, 14, 1, u"13 "_qs}, {0, 300, 100, u"100 "_qs}};
    for (const auto& c : cases) {
        axis.SUB_DATA_DISP_BOTTOM = c.bottom;
        axis.SUB_DATA_DISP_TOP = c.top;
        g.DrawChannelGraph(1);
        ASSERT_DOUBLE_EQ(axis.SUB_DATA_MONI_LEVEL, c.step) << c.example.toStdString();
        const QStringList& labels = g.LastDrawing(1)->ValueLabels;
        EXPECT_TRUE(labels.contains(c.example)) << labels.join(u'|').toStdString();
        const QRegularExpression form(c.step < 1 ? u"^-?\\d+\\.\\d $"_qs : u"^-?\\d+ $"_qs);
        for (const QString& label : labels)
            EXPECT_TRUE(form.match(label).hasMatch()) << label.toStdString();
    }
}

TEST_F(GraphViewTest, ADayFromMidnightHasNoGridLineAtMidnight) {
    GraphView& g = Show(DisplayTestData::ThreeChannels(100));
    const double midnight = DateTimeSerial::DateSerial(2024, 5, 2);
    g.GraphDateTimeSub().Set_DispDate(midnight, midnight + 1);
    g.DrawAllGraphs();
    const GraphPictureDrawing& d = *g.LastDrawing(1);
    ASSERT_FALSE(d.DateGridLines.empty());
    EXPECT_GT(d.DateGridLines.front(), midnight + ONE_SECOND);
    EXPECT_LT(d.DateGridLines.back(), midnight + 1 - ONE_SECOND);
    const TimeAxis::DateLevel step = g.GraphDateTimeSub().SUB_DATE_MONI_LEVEL;
    EXPECT_NEAR(d.DateGridLines.front(), midnight + step.unit * step.count, 1e-9);
    EXPECT_NE(d.DateLabels.front(), QString()) << "every line has its date";
    EXPECT_EQ(d.TimeLabels.size(), d.DateGridLines.size());
}

TEST_F(GraphViewTest, ASpikeInHalfAMillionPointsIsVisibleInThePicture) {
    constexpr int n = 500000;
    constexpr int spike = 277777;
    GraphView& g =
        Show(DisplayTestData::Make({11}, n, DisplayTestData::Start(), ONE_SECOND, [](int, int j) {
            return j == spike ? 60.0 : 20.0 + (j % 2) * 0.01;
        }));
    const QImage image = g.GraphValueSub().Items(1)->SUB_DATA_GRAPH_IMAGE;
    ASSERT_FALSE(image.isNull());
    const TimeAxis& date = g.GraphDateTimeSub();
    const ValueAxis& value = *g.GraphValueSub().Items(1);
    const double w = image.width();
    const double h = image.height();
    const double spikeX = date.TimeToColumn(DisplayTestData::Start() + (spike - 1) * ONE_SECOND, w);
    EXPECT_TRUE(LineNear(image, spikeX, value.ValueToRow(60, h))) << "the spike's top";
    EXPECT_TRUE(LineNear(image, spikeX, value.ValueToRow(40, h))) << "its flank";
    // The flat line elsewhere, and nothing above it away from the spike.
    const double flat = value.ValueToRow(20, h);
    const double away = date.TimeToColumn(DisplayTestData::Start() + 1000 * ONE_SECOND, w);
    EXPECT_TRUE(LineNear(image, away, flat));
    EXPECT_FALSE(LineNear(image, away, value.ValueToRow(40, h)));
    EXPECT_LE(g.LastDrawing(1)->LineSegments, 2 * image.width());
}

TEST_F(GraphViewTest, GrowingDataIsDrawnWithoutFittingAgain) {
    auto data = DisplayTestData::ThreeChannels(10);
    GraphView& g = Show(data);
    const double left = g.GraphDateTimeSub().SUB_DATE_DISP_LEFT;
    const double right = g.GraphDateTimeSub().SUB_DATE_DISP_RIGHT;
    auto more = DisplayTestData::Make({11, 13, 11}, 1, DisplayTestData::Start() + 10 * ONE_SECOND,
                                      ONE_SECOND, [](int, int) { return 99.0; });
    ASSERT_TRUE(data->DataAdd(*more));
    EXPECT_EQ(g.SeriesCopies().size(), 11);
    EXPECT_EQ(g.SeriesCopies().Values(1)[11], 99.0);
    EXPECT_EQ(g.GraphDateTimeSub().SUB_DATE_DISP_LEFT, left);
    EXPECT_EQ(g.GraphDateTimeSub().SUB_DATE_DISP_RIGHT, right);
    // Drawn again: the new point lies beyond the range, outside the statistics.
    EXPECT_EQ(g.GraphDateTimeSub().SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT, 1);
    EXPECT_EQ(g.GraphDateTimeSub().SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT, 10);
}

TEST_F(GraphViewTest, WithoutDataTheBarStandsAlone) {
    graph = std::make_unique<GraphView>();
    graph->resize(600, 400);
    graph->show();
    EXPECT_EQ(graph->ChannelCount(), 0);
    EXPECT_FALSE(graph->GraphControlPicture()->isHidden());
    EXPECT_TRUE(graph->G_VScroll()->isHidden());
    EXPECT_EQ(graph->PictureHeight(), 0);
}

}  // namespace
