/*
 * Checks that the graph view's small buttons and the data window's panel toggle show the
 * catalogue's tooltips. The first test looks up buttons by object name from a table that pairs
 * each name with its catalogue text, then checks that every tool button in the graph has some
 * tooltip. The second test calls the toggle's click handler twice and checks that the tip switches
 * between two texts and back.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "DisplayTestData.h"
#include "catalogue/Catalogue.h"
#include "display/DataWindow.h"
#include "display/GraphView.h"
#include "support/TestPlatform.h"

namespace {

using ButtonTipsTest = PlatformTest;

// Each row pairs a button object name with the catalogue text it must show, and one name may match
// several buttons.
TEST_F(ButtonTipsTest, EverySmallButtonOfTheGraphSaysWhatItDoes) {
    const Catalogue& l = catalogue();
    const struct {
        const char* button;
        QString tip;
    } table[] = {
        {"G_Date_Zoom_In_Command", l.LANG_0144()}, {"G_Date_Zoom_Out_Command", l.LANG_0145()},
        {"G_Left_Command", l.LANG_0146()},         {"G_Right_Command", l.LANG_0147()},
        {"G_Close_Command", l.LANG_0148()},        {"G_ZOOM_IN_Command", l.LANG_0149()},
        {"G_ZOOM_OUT_Command", l.LANG_0150()},     {"G_UP_Command", l.LANG_0151()},
        {"G_DOWN_Command", l.LANG_0152()},         {"G_Just_Command", l.LANG_0153()},
    };
    auto graph = std::make_unique<GraphView>();
    // The data is set before the lookup so that the per-channel buttons exist to be found.
    graph->setData(DisplayTestData::threeChannels(20));
    for (const auto& t : table) {
        // findChildren matches by object name at any depth, so each channel's copy of a button is
        // returned.
        const QList<QAbstractButton*> buttons =
            graph->findChildren<QAbstractButton*>(QString::fromLatin1(t.button));
        // The channel buttons come once for each of the three channels.
        ASSERT_FALSE(buttons.isEmpty()) << t.button;
        for (const QAbstractButton* b : buttons) {
            // An empty catalogue entry would let the equality below pass for a button with no tip,
            // so the entry is checked first.
            EXPECT_FALSE(t.tip.isEmpty()) << t.button;
            EXPECT_EQ(b->toolTip(), t.tip) << t.button;
        }
    }
    // No small button is left without one.
    for (const QToolButton* b : graph->findChildren<QToolButton*>())
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
}

// The tip describes what the next click will do, so it starts at one text, changes after the first
// click and returns after the second.
TEST_F(ButtonTipsTest, TheDataWindowsPanelToggleSaysWhatItWillDo) {
    const Catalogue& l = catalogue();
    auto form = std::make_unique<DataWindow>();
    form->allDataSet(DisplayTestData::threeChannels(20));
    EXPECT_EQ(form->mainControlDispSelectCommand()->toolTip(), l.LANG_0157());
    // The slot is called directly instead of clicking the button.
    form->onMainControlDispSelectCommandClicked();
    EXPECT_EQ(form->mainControlDispSelectCommand()->toolTip(), l.LANG_0158());
    form->onMainControlDispSelectCommandClicked();
    EXPECT_EQ(form->mainControlDispSelectCommand()->toolTip(), l.LANG_0157());
}

}  // namespace
