#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <set>
#include <utility>

#include "display/GraphPictureDrawing.h"
#include "display/GraphView.h"
#include "display/OverlayPicture.h"

namespace {

// The contrast of two colours as the eye weighs their lightness: 1 for the
// same, 21 for black on white.
double contrast(QRgb a, QRgb b) {
    const auto luminance = [](QRgb c) {
        const auto linear = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double hueDistance(QRgb a, QRgb b) {
    const double d = std::fabs(QColor(a).hslHueF() - QColor(b).hslHueF()) * 360;
    return std::min(d, 360 - d);
}

// The first round of styles: hues of their own, readable on the screen's
// black and, inverted, on white paper.
TEST(OverlayPaletteTest, TheFirstStylesAreDistinctHuesReadableOnScreenAndPaper) {
    ASSERT_GE(OverlayPalette::HUES, 12);
    const struct {
        const char* where;
        QRgb (*colour)(int);
        QRgb background;
        double contrast;
    } media[] = {
        {"screen", &OverlayPalette::screen, GraphPicturePalette::BACKGROUND, 4.5},
        {"paper", &OverlayPalette::paper, GraphPictureColours::paper().background, 3},
    };
    for (const auto& m : media) {
        SCOPED_TRACE(m.where);
        for (int k = 0; k < OverlayPalette::HUES; ++k) {
            const QRgb c = m.colour(k);
            EXPECT_GE(contrast(c, m.background), m.contrast) << k;
            for (int j = 0; j < k; ++j)
                EXPECT_GE(hueDistance(c, m.colour(j)), 15) << k << " and " << j;
        }
    }
    EXPECT_EQ(OverlayPalette::screen(0), GraphPicturePalette::LINE) << "as a data window's line";
    EXPECT_GE(hueDistance(OverlayPalette::screen(0), GraphView::MARKER_B_COLOUR), 15);
}

// Past the hues, the same hues again with a dash pattern of each round's
// own: any two styles differ, on the screen and on paper.
TEST(OverlayPaletteTest, EveryStyleDiffersFromEveryOtherByHueOrDashes) {
    const struct {
        const char* where;
        bool paper;
    } media[] = {{"screen", false}, {"paper", true}};
    for (const auto& m : media) {
        SCOPED_TRACE(m.where);
        std::set<std::pair<QRgb, QVector<qreal>>> seen;
        for (int style = 0; style < 10 * OverlayPalette::HUES; ++style) {
            const QPen pen = OverlayPalette::pen(style, m.paper);
            const QVector<qreal> dashes = OverlayPalette::dashes(style);
            EXPECT_EQ(dashes.isEmpty(), style < OverlayPalette::HUES) << style;
            if (!dashes.isEmpty()) {
                EXPECT_EQ(pen.dashPattern(), dashes) << style;
            }
            EXPECT_EQ(pen.color().rgb(),
                      m.paper ? OverlayPalette::paper(style) : OverlayPalette::screen(style));
            EXPECT_TRUE(seen.insert({pen.color().rgb(), dashes}).second) << style;
        }
    }
}

}  // namespace
