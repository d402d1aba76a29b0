/*
 * Checks the channel conversion dialog, the paired range field it uses, and the save-choice
 * dialog. Each dialog test calls run, which registers a callback that inspects or edits the shown
 * dialog and closes it; setData's result then tells whether the conversion changed. After that, a
 * test checks what the channel's DataKind now converts and what was written under the VOLTAGE
 * settings sections, one suffixed _M for the measured side and one suffixed _S for the scaled
 * side. Other cases cover characters the code page cannot hold, the range pair at its limits, and
 * what counts as a change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "DataFileSupport.h"
#include "catalogue/Catalogue.h"
#include "data/DataKind.h"
#include "data/Series.h"
#include "display_controls/NumberField.h"
#include "files_ui/SaveChoiceDialog.h"
#include "files_ui/ScalingDialog.h"
#include "files_ui/ScalingRangeField.h"

namespace {

using namespace DataFileSupport;

class ScalingDialogTest : public PlatformTest {
  protected:
    // A 10 V voltage channel of one point at 0 V, with the stored conversion.
    static std::shared_ptr<Series> voltageSeries() {
        auto s = std::make_shared<Series>();
        s->kind.setCode(16);
        // A single point, so convertedValue(1), with its 1-based index, is the value every test
        // reads back.
        s->addOneData(0.0);
        return s;
    }

    // Shows the dialog for `kind`, lets `edit` work on it and closes it.
    static bool run(DataKind& kind, std::function<void(ScalingDialog&)> edit) {
        // The callback runs while setData holds the dialog open, so it has to be registered before
        // setData is called.
        onModalDialog([edit](QDialog* d) { edit(*static_cast<ScalingDialog*>(d)); });
        ScalingDialog dialog;
        return dialog.setData(kind);
    }

    // Reads the raw text stored under the APP store, so numbers come back as strings such as
    // "200".
    QString stored(const QString& section, const char* key) const {
        return settings->value(APP, section, QString::fromLatin1(key));
    }
};

TEST_F(ScalingDialogTest, ConfirmingWithoutAChangeReturnsFalseAndStoresNothing) {
    auto channel = voltageSeries();
    bool shown = false;
    const bool changed = run(channel->kind, [&](ScalingDialog& f) {
        shown = true;
        EXPECT_EQ(f.windowTitle(), u"データ変換");
        EXPECT_EQ(f.checkEnabled->text(), u"変換する");
        EXPECT_FALSE(f.checkEnabled->isChecked());
        EXPECT_EQ(f.labelMName->text(), u"電圧");
        EXPECT_EQ(f.labelMUnit->text(), u"V");
        EXPECT_EQ(f.textSName->text(), u"電圧");
        EXPECT_EQ(f.measuredRange->topField->text1()->text(), u"10.00");
        EXPECT_EQ(f.scaledRange->bottomField->text1()->text(), u"-10.00");
        // Unticked: everything but the tick and the buttons is off.
        for (QWidget* w : std::initializer_list<QWidget*>{f.frameMeasurements, f.scalingFrame,
                                                          f.imageArrow, f.textSName, f.scaledRange})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Ticking enables the scaling frame and unit field. Unticking restores the first state, so
        // OK sees no change and setData returns false.
        f.checkEnabled->click();
        EXPECT_TRUE(f.scalingFrame->isEnabled());
        EXPECT_TRUE(f.textSUnit->isEnabled());
        f.checkEnabled->click();
        f.commandOk->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(changed);
    // An unchanged confirm writes no key at all, not even Enabled.
    EXPECT_FALSE(settings->contains(APP, VOLTAGE, u"Enabled"_qs));
}

TEST_F(ScalingDialogTest, UntickingStoresTheConversionSwitchedOff) {
    storeVoltageConversion(*settings, true);
    auto channel = voltageSeries();
    // With the stored conversion switched on, the 0 V point reads as a scaled value and not as 0.
    EXPECT_EQ(channel->convertedValue(1).toDouble(), 50);
    EXPECT_TRUE(run(channel->kind, [](ScalingDialog& f) {
        EXPECT_TRUE(f.checkEnabled->isChecked());
        f.checkEnabled->click();
        f.commandOk->click();
    }));
    EXPECT_EQ(stored(VOLTAGE, "Enabled"), u"False");
    EXPECT_FALSE(channel->kind.scalingValue->enabled);
    // With the conversion off, the raw 0 V value is shown again.
    EXPECT_EQ(channel->convertedValue(1).toDouble(), 0) << "shown unconverted";
    // The title falls back to the measured name and unit.
    EXPECT_EQ(channel->kind.title(), u"電圧[V]");
}

TEST_F(ScalingDialogTest, AConfirmedChangeIsInForceAndStored) {
    storeVoltageConversion(*settings, true);
    auto channel = voltageSeries();
    EXPECT_TRUE(run(channel->kind, [](ScalingDialog& f) {
        f.textSName->setText(u"水位"_qs);
        f.textSUnit->setText(u"m"_qs);
        f.scaledRange->topField->text1()->setText(u"200"_qs);
        f.commandOk->click();
    }));
    const ChannelScaling& s = *channel->kind.scalingValue;
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.scaled.top, 200);
    EXPECT_EQ(channel->convertedValue(1).toDouble(), 100);
    EXPECT_EQ(channel->kind.title(), u"水位[m]");
    // The scaled side's name, unit and range go under the _S section. The measured side under _M
    // is written too, even though it was left unedited.
    const QString result = VOLTAGE + u"_S"_qs;
    EXPECT_EQ(stored(result, "Name"), u"水位");
    EXPECT_EQ(stored(result, "Unit"), u"m");
    EXPECT_EQ(stored(result, "Top"), u"200");
    EXPECT_EQ(stored(VOLTAGE + u"_M"_qs, "Name"), u"電圧");
}

TEST_F(ScalingDialogTest, AChangeThatCannotBeSavedIsToldAndInForceForTheRun) {
    // A folder where the settings file should be: nothing can be written.
    ASSERT_TRUE(QDir().mkpath(settings->fileFor(APP)));
    auto channel = voltageSeries();
    // One Ok is queued, for the single save-failure message the test expects.
    messages.expect(MessageAnswer::Ok);
    EXPECT_TRUE(run(channel->kind, [](ScalingDialog& f) {
        f.checkEnabled->click();
        f.scaledRange->topField->text1()->setText(u"200"_qs);
        f.commandOk->click();
    }));
    EXPECT_EQ(messages.shown, QStringList{catalogue().LANG_0129()});
    // The conversion still applies to this channel even though saving failed.
    EXPECT_TRUE(channel->kind.scalingValue->enabled);
    const double converted = channel->convertedValue(1).toDouble();
    EXPECT_NE(converted, 0);
    // A channel made later in the run takes the same conversion.
    EXPECT_EQ(voltageSeries()->convertedValue(1).toDouble(), converted);
}

TEST_F(ScalingDialogTest, CharactersAFileCannotHoldAreRefusedAsTypedAndNamed) {
    storeVoltageConversion(*settings, true);
    auto channel = voltageSeries();
    // Each refusal message is the catalogue text, two CRLF line breaks, and then the refused
    // characters.
    const QString refused = catalogue().LANG_0136() + u"\r\n\r\n"_qs;
    // Two answers are queued, one for the typed refusal and one for the pasted refusal.
    messages.expect(MessageAnswer::Ok);
    messages.expect(MessageAnswer::Ok);
    EXPECT_TRUE(run(channel->kind, [&](ScalingDialog& f) {
        // Typed: the micro sign goes, the rest of the unit stays.
        f.textSUnit->clear();
        QTest::keyClicks(f.textSUnit, u"µPa"_qs);
        // Typing drops only the refused character: µ goes, and "Pa" is kept.
        EXPECT_EQ(f.textSUnit->text(), u"Pa"_qs);
        // Pasted: the whole paste goes, and each refused character is named once.
        f.textSName->end(false);
        f.textSName->insert(u" m³/h³ ¥"_qs);
        // A paste with any refused character is rejected whole, so the name stays as stored.
        EXPECT_EQ(f.textSName->text(), u"圧力"_qs);
        // ³ appears twice in the paste but is named once; the refused characters are listed in the
        // order they first appear.
        EXPECT_EQ(messages.shown, (QStringList{refused + u"µ"_qs, refused + u"³¥"_qs}));
        // The wave dash an input method gives has its place in the code page.
        f.textSName->insert(u"〜"_qs);
        f.commandOk->click();
    }));
    // The wave dash raised no third message.
    EXPECT_EQ(messages.shown.size(), 2);
    // The title is built as name[unit].
    EXPECT_EQ(channel->kind.title(), u"圧力〜[Pa]");
    EXPECT_EQ(stored(VOLTAGE + u"_S"_qs, "Unit"), u"Pa");
}

TEST_F(ScalingDialogTest, CancelOrTheCloseBoxKeepsTheOldConversion) {
    storeVoltageConversion(*settings, true);
    // Both ways of closing are tried, each on a fresh channel so neither pass sees the other's
    // edit.
    for (bool closeBox : {false, true}) {
        auto channel = voltageSeries();
        const ChannelScaling before = *channel->kind.scalingValue;
        EXPECT_FALSE(run(channel->kind, [closeBox](ScalingDialog& f) {
            f.textSUnit->setText(u"MPa"_qs);
            if (closeBox)
                f.close();
            else
                f.commandCancel->click();
        }));
        // The typed MPa is thrown away. The channel and the stored setting both keep the kPa from
        // storeVoltageConversion.
        EXPECT_FALSE(ScalingDialog::isChanged(before, *channel->kind.scalingValue));
        EXPECT_EQ(channel->kind.unit(), u"kPa");
        EXPECT_EQ(stored(VOLTAGE + u"_S"_qs, "Unit"), u"kPa");
    }
}

TEST_F(ScalingDialogTest, WhatCountsAsAChange) {
    ChannelScaling a;
    ScalingRange side;
    side.name = u"電圧"_qs;
    side.unit = u"V"_qs;
    side.top = 10;
    side.bottom = -10;
    a.setData(side, side, true);
    // Each edit alters one field of one side. Even a trailing space in the name, a change of
    // letter case in the unit, and a 0.001 shift in the top count as a change.
    const std::function<void(ChannelScaling&)> edits[] = {
        [](ChannelScaling& v) { v.enabled = false; },
        [](ChannelScaling& v) { v.measurements.name = u"x"_qs; },
        [](ChannelScaling& v) { v.measurements.unit = u"x"_qs; },
        [](ChannelScaling& v) { v.measurements.top = 9; },
        [](ChannelScaling& v) { v.measurements.bottom = -9; },
        [](ChannelScaling& v) { v.scaled.name = u"電圧 "_qs; },
        [](ChannelScaling& v) { v.scaled.unit = u"v"_qs; },
        [](ChannelScaling& v) { v.scaled.top = 10.001; },
        [](ChannelScaling& v) { v.scaled.bottom = 0; },
    };
    EXPECT_FALSE(ScalingDialog::isChanged(a, a.deepCopy()));
    for (const auto& edit : edits) {
        // A fresh deepCopy for each edit, so every edit is compared against the untouched a.
        ChannelScaling b = a.deepCopy();
        edit(b);
        EXPECT_TRUE(ScalingDialog::isChanged(a, b));
    }
}

// The pair starts at top 20 and bottom 10. A top typed within 1 of the bottom, or below it, pushes
// the bottom to top - 1: "5" gives 5/4, "10.5" gives 10.5/9.5, and "11" leaves 10 alone. A bottom
// typed likewise pushes the top to bottom + 1. Values past the field's range are clamped first:
// "-20000" into the top becomes -9999, with the bottom at -10000.
TEST_F(ScalingDialogTest, TheUpperValueStaysAtLeastOneAboveTheLower) {
    const struct {
        bool top;  // typed into the upper value, else the lower
        const char* typed;
        double top_, bottom;
    } cases[] = {
        {true, "5", 5, 4},
        {true, "10.5", 10.5, 9.5},
        {true, "11", 11, 10},
        {false, "25", 26, 25},
        {false, "19.5", 20.5, 19.5},
        {false, "19", 20, 19},
        // At the field's limits the value typed stops 1 short of it, so the
        // pair never meets.
        {true, "-20000", -9999, -10000},
        {true, "-10000", -9999, -10000},
        {true, "-9999.5", -9999, -10000},
        {false, "20000", 10000, 9999},
        {false, "10000", 10000, 9999},
        {false, "9999.5", 10000, 9999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScalingRangeField pair;
        ScalingRange side;
        side.top = 20;
        side.bottom = 10;
        pair.setValue(side);
        NumberField* field = c.top ? pair.topField : pair.bottomField;
        field->text1()->setText(QString::fromLatin1(c.typed));
        // The typed text is taken through number() before the pair is read back.
        field->number();
        const ScalingRange read = pair.value();
        EXPECT_EQ(read.top, c.top_);
        EXPECT_EQ(read.bottom, c.bottom);
        // The pair carries only the two numbers; name and unit come back empty because side set
        // none.
        EXPECT_TRUE(read.name.isEmpty());
        EXPECT_TRUE(read.unit.isEmpty());
    }
}

TEST_F(ScalingDialogTest, AtTheLimitsTheMeasuredRangeStaysOpen) {
    // The upper value spun down past the bottom of the field, the lower one
    // typed up to its top: the measured range the dialog hands over keeps its
    // two ends apart, and the conversion stays on.
    auto channel = voltageSeries();
    EXPECT_TRUE(run(channel->kind, [](ScalingDialog& f) {
        f.checkEnabled->click();
        ScalingRangeField& measured = *f.measuredRange;
        // The bottom is at the field's lowest value, so the top can only come down to -9999.
        measured.bottomField->setNumber(-10000);
        measured.topField->setNumber(-9998.5);
        // 200 single steps move the top down, as the comment above puts it, well past the bottom;
        // it stops one above the bottom instead of meeting it.
        for (int i = 0; i < 200; ++i)
            measured.topField->vScroll1()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(measured.topField->number(), -9999);
        EXPECT_EQ(measured.bottomField->number(), -10000);
        f.commandOk->click();
    }));
    const ChannelScaling& down = *channel->kind.scalingValue;
    EXPECT_EQ(down.measurements.top, -9999);
    EXPECT_EQ(down.measurements.bottom, -10000);
    EXPECT_TRUE(down.isActive());

    // Second run on the same channel, which now holds -9999/-10000. Typing 10000 into the bottom
    // cannot push the top past 10000, so the bottom settles at 9999.
    EXPECT_TRUE(run(channel->kind, [](ScalingDialog& f) {
        NumberField& bottom = *f.measuredRange->bottomField;
        bottom.text1()->selectAll();
        QTest::keyClicks(bottom.text1(), u"10000"_qs);
        f.commandOk->click();
    }));
    const ChannelScaling& up = *channel->kind.scalingValue;
    EXPECT_EQ(up.measurements.top, 10000);
    EXPECT_EQ(up.measurements.bottom, 9999);
    EXPECT_TRUE(up.isActive());
    // The adjusted bottom, not the typed 10000, is what gets stored.
    EXPECT_EQ(stored(VOLTAGE + u"_M"_qs, "Bottom"), u"9999");
}

TEST_F(ScalingDialogTest, RetypingTheShownTextOfAValueSetsThatValue) {
    // 12.346 is shown as 12.35; typing 12.35 over it means 12.35.
    storeVoltageConversion(*settings, true);
    settings->setValue(APP, VOLTAGE + u"_S"_qs, u"Top"_qs, u"12.346"_qs);
    auto channel = voltageSeries();
    ASSERT_EQ(channel->kind.scalingValue->scaled.top, 12.346);
    EXPECT_TRUE(run(channel->kind, [](ScalingDialog& f) {
        QLineEdit* top = f.scaledRange->topField->text1();
        // The field shows two decimals, so 12.346 appears as 12.35.
        EXPECT_EQ(top->text(), u"12.35");
        top->selectAll();
        // Retyping the same shown text still counts as an edit and sets exactly 12.35.
        QTest::keyClicks(top, u"12.35"_qs);
        f.commandOk->click();
    }));
    EXPECT_EQ(channel->kind.scalingValue->scaled.top, 12.35);
    EXPECT_EQ(stored(VOLTAGE + u"_S"_qs, "Top"), u"12.35");

    // Left as it is shown, a value keeps its digits.
    settings->setValue(APP, VOLTAGE + u"_S"_qs, u"Top"_qs, u"12.346"_qs);
    auto again = voltageSeries();
    // Focusing and selecting without typing is no edit: the full 12.346 is kept and setData
    // returns false.
    EXPECT_FALSE(run(again->kind, [](ScalingDialog& f) {
        QLineEdit* top = f.scaledRange->topField->text1();
        top->setFocus();
        top->selectAll();
        f.commandOk->click();
    }));
    EXPECT_EQ(again->kind.scalingValue->scaled.top, 12.346);
}

TEST_F(ScalingDialogTest, SaveDataChoice) {
    const struct {
        const char* button;  // null: the close box
        int choice;
    } cases[] = {{"Command_Before", 1}, {"Command_After", 2}, {"Command_Cancel", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        onModalDialog([&c](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), u"保存データ選択");
            if (c.button)
                d->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
            else
                d->close();
        });
        SaveChoiceDialog dialog;
        EXPECT_EQ(dialog.scalingFileType(), c.choice) << (c.button ? c.button : "close box");
    }
    // Built without being shown, only to check the button texts.
    SaveChoiceDialog dialog;
    EXPECT_EQ(dialog.commandBefore->text(), u"変換前のデータ");
    EXPECT_EQ(dialog.commandAfter->text(), u"変換後のデータ");
}

TEST_F(ScalingDialogTest, EnterPressesTheMainButtonOrTheOneTabReached) {
    const struct {
        int tabs;
        int choice;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& c : cases) {
        onModalDialog([&c](QDialog* d) {
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Falls back to the dialog itself when nothing has focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d,
                            Qt::Key_Return);
        });
        SaveChoiceDialog dialog;
        EXPECT_EQ(dialog.scalingFileType(), c.choice) << c.tabs;
    }

    // In the conversion dialog Enter in the name confirms the dialog.
    auto channel = voltageSeries();
    // Ticking the conversion and typing into the name is a change, so Enter in the name both
    // closes the dialog and makes setData return true.
    const bool changed = run(channel->kind, [](ScalingDialog& f) {
        f.checkEnabled->click();
        f.textSName->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(f.textSName, u"X"_qs);
        QTest::keyClick(f.textSName, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(changed);
}

}  // namespace
