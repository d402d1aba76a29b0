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
    static std::shared_ptr<Series> Voltage() {
        auto s = std::make_shared<Series>();
        s->SUB_DATA_KIND.setValue_(16);
        s->AddOneData(0.0);
        return s;
    }

    // Shows the dialog for `kind`, lets `edit` work on it and closes it.
    static bool Run(DataKind& kind, std::function<void(ScalingDialog&)> edit) {
        OnModalDialog([edit](QDialog* d) { edit(*static_cast<ScalingDialog*>(d)); });
        ScalingDialog dialog;
        return dialog.SetData(kind);
    }

    QString Stored(const QString& section, const char* key) const {
        return settings->value(APP, section, QString::fromLatin1(key));
    }
};

TEST_F(ScalingDialogTest, ConfirmingWithoutAChangeReturnsFalseAndStoresNothing) {
    auto channel = Voltage();
    bool shown = false;
    const bool changed = Run(channel->SUB_DATA_KIND, [&](ScalingDialog& f) {
        shown = true;
        EXPECT_EQ(f.windowTitle(), u"データ変換");
        EXPECT_EQ(f.Check_Enabled->text(), u"変換する");
        EXPECT_FALSE(f.Check_Enabled->isChecked());
        EXPECT_EQ(f.Label_M_Name->text(), u"電圧");
        EXPECT_EQ(f.Label_M_Unit->text(), u"V");
        EXPECT_EQ(f.Text_S_Name->text(), u"電圧");
        EXPECT_EQ(f.measuredRange->topField->Text1()->text(), u"10.00");
        EXPECT_EQ(f.scaledRange->bottomField->Text1()->text(), u"-10.00");
        // Unticked: everything but the tick and the buttons is off.
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.Frame_Measurements, f.Frame_Scaling, f.Image_Arrow,
                                             f.Text_S_Name, f.scaledRange})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        f.Check_Enabled->click();
        EXPECT_TRUE(f.Frame_Scaling->isEnabled());
        EXPECT_TRUE(f.Text_S_Unit->isEnabled());
        f.Check_Enabled->click();
        f.Command_OK->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(settings->contains(APP, VOLTAGE, u"Enabled"_qs));
}

TEST_F(ScalingDialogTest, UntickingStoresTheConversionSwitchedOff) {
    StoreVoltageConversion(*settings, true);
    auto channel = Voltage();
    EXPECT_EQ(channel->ConvertedValue(1).toDouble(), 50);
    EXPECT_TRUE(Run(channel->SUB_DATA_KIND, [](ScalingDialog& f) {
        EXPECT_TRUE(f.Check_Enabled->isChecked());
        f.Check_Enabled->click();
        f.Command_OK->click();
    }));
    EXPECT_EQ(Stored(VOLTAGE, "Enabled"), u"False");
    EXPECT_FALSE(channel->SUB_DATA_KIND.ScalingValue->Enabled);
    EXPECT_EQ(channel->ConvertedValue(1).toDouble(), 0) << "shown unconverted";
    EXPECT_EQ(channel->SUB_DATA_KIND.Title_(), u"電圧[V]");
}

TEST_F(ScalingDialogTest, AConfirmedChangeIsInForceAndStored) {
    StoreVoltageConversion(*settings, true);
    auto channel = Voltage();
    EXPECT_TRUE(Run(channel->SUB_DATA_KIND, [](ScalingDialog& f) {
        f.Text_S_Name->setText(u"水位"_qs);
        f.Text_S_Unit->setText(u"m"_qs);
        f.scaledRange->topField->Text1()->setText(u"200"_qs);
        f.Command_OK->click();
    }));
    const ChannelScaling& s = *channel->SUB_DATA_KIND.ScalingValue;
    EXPECT_TRUE(s.Enabled);
    EXPECT_EQ(s.SCALING.Top, 200);
    EXPECT_EQ(channel->ConvertedValue(1).toDouble(), 100);
    EXPECT_EQ(channel->SUB_DATA_KIND.Title_(), u"水位[m]");
    const QString result = VOLTAGE + u"_S"_qs;
    EXPECT_EQ(Stored(result, "Name"), u"水位");
    EXPECT_EQ(Stored(result, "Unit"), u"m");
    EXPECT_EQ(Stored(result, "Top"), u"200");
    EXPECT_EQ(Stored(VOLTAGE + u"_M"_qs, "Name"), u"電圧");
}

TEST_F(ScalingDialogTest, AChangeThatCannotBeSavedIsToldAndInForceForTheRun) {
    // A folder where the settings file should be: nothing can be written.
    ASSERT_TRUE(QDir().mkpath(settings->fileFor(APP)));
    auto channel = Voltage();
    messages.expect(MessageAnswer::Ok);
    EXPECT_TRUE(Run(channel->SUB_DATA_KIND, [](ScalingDialog& f) {
        f.Check_Enabled->click();
        f.scaledRange->topField->Text1()->setText(u"200"_qs);
        f.Command_OK->click();
    }));
    EXPECT_EQ(messages.shown, QStringList{Langage().LANG_0129()});
    EXPECT_TRUE(channel->SUB_DATA_KIND.ScalingValue->Enabled);
    const double converted = channel->ConvertedValue(1).toDouble();
    EXPECT_NE(converted, 0);
    // A channel made later in the run takes the same conversion.
    EXPECT_EQ(Voltage()->ConvertedValue(1).toDouble(), converted);
}

TEST_F(ScalingDialogTest, CharactersAFileCannotHoldAreRefusedAsTypedAndNamed) {
    StoreVoltageConversion(*settings, true);
    auto channel = Voltage();
    const QString refused = Langage().LANG_0136() + u"\r\n\r\n"_qs;
    messages.expect(MessageAnswer::Ok);
    messages.expect(MessageAnswer::Ok);
    EXPECT_TRUE(Run(channel->SUB_DATA_KIND, [&](ScalingDialog& f) {
        // Typed: the micro sign goes, the rest of the unit stays.
        f.Text_S_Unit->clear();
        QTest::keyClicks(f.Text_S_Unit, u"µPa"_qs);
        EXPECT_EQ(f.Text_S_Unit->text(), u"Pa"_qs);
        // Pasted: the whole paste goes, and each refused character is named once.
        f.Text_S_Name->end(false);
        f.Text_S_Name->insert(u" m³/h³ ¥"_qs);
        EXPECT_EQ(f.Text_S_Name->text(), u"圧力"_qs);
        EXPECT_EQ(messages.shown, (QStringList{refused + u"µ"_qs, refused + u"³¥"_qs}));
        // The wave dash an input method gives has its place in the code page.
        f.Text_S_Name->insert(u"〜"_qs);
        f.Command_OK->click();
    }));
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(channel->SUB_DATA_KIND.Title_(), u"圧力〜[Pa]");
    EXPECT_EQ(Stored(VOLTAGE + u"_S"_qs, "Unit"), u"Pa");
}

TEST_F(ScalingDialogTest, CancelOrTheCloseBoxKeepsTheOldConversion) {
    StoreVoltageConversion(*settings, true);
    for (bool closeBox : {false, true}) {
        auto channel = Voltage();
        const ChannelScaling before = *channel->SUB_DATA_KIND.ScalingValue;
        EXPECT_FALSE(Run(channel->SUB_DATA_KIND, [closeBox](ScalingDialog& f) {
            f.Text_S_Unit->setText(u"MPa"_qs);
            if (closeBox)
                f.close();
            else
                f.Command_Cancel->click();
        }));
        EXPECT_FALSE(ScalingDialog::IsChanged(before, *channel->SUB_DATA_KIND.ScalingValue));
        EXPECT_EQ(channel->SUB_DATA_KIND.Unit_(), u"kPa");
        EXPECT_EQ(Stored(VOLTAGE + u"_S"_qs, "Unit"), u"kPa");
    }
}

TEST_F(ScalingDialogTest, WhatCountsAsAChange) {
    ChannelScaling a;
    ScalingRange side;
    side.Name = u"電圧"_qs;
    side.Unit = u"V"_qs;
    side.Top = 10;
    side.Bottom = -10;
    a.SetData(side, side, true);
    const std::function<void(ChannelScaling&)> edits[] = {
        [](ChannelScaling& v) { v.Enabled = false; },
        [](ChannelScaling& v) { v.Measurements.Name = u"x"_qs; },
        [](ChannelScaling& v) { v.Measurements.Unit = u"x"_qs; },
        [](ChannelScaling& v) { v.Measurements.Top = 9; },
        [](ChannelScaling& v) { v.Measurements.Bottom = -9; },
        [](ChannelScaling& v) { v.SCALING.Name = u"電圧 "_qs; },
        [](ChannelScaling& v) { v.SCALING.Unit = u"v"_qs; },
        [](ChannelScaling& v) { v.SCALING.Top = 10.001; },
        [](ChannelScaling& v) { v.SCALING.Bottom = 0; },
    };
    EXPECT_FALSE(ScalingDialog::IsChanged(a, a.GetDeepCopy()));
    for (const auto& edit : edits) {
        ChannelScaling b = a.GetDeepCopy();
        edit(b);
        EXPECT_TRUE(ScalingDialog::IsChanged(a, b));
    }
}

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
        side.Top = 20;
        side.Bottom = 10;
        pair.SetValue(side);
        NumberField* field = c.top ? pair.topField : pair.bottomField;
        field->Text1()->setText(QString::fromLatin1(c.typed));
        field->GetValue_();
        const ScalingRange read = pair.GetValue();
        EXPECT_EQ(read.Top, c.top_);
        EXPECT_EQ(read.Bottom, c.bottom);
        EXPECT_TRUE(read.Name.isEmpty());
        EXPECT_TRUE(read.Unit.isEmpty());
    }
}

TEST_F(ScalingDialogTest, AtTheLimitsTheMeasuredRangeStaysOpen) {
    // The upper value spun down past the bottom of the field, the lower one
    // typed up to its top: the measured range the dialog hands over keeps its
    // two ends apart, and the conversion stays on.
    auto channel = Voltage();
    EXPECT_TRUE(Run(channel->SUB_DATA_KIND, [](ScalingDialog& f) {
        f.Check_Enabled->click();
        ScalingRangeField& measured = *f.measuredRange;
        measured.bottomField->SetValue_(-10000);
        measured.topField->SetValue_(-9998.5);
        for (int i = 0; i < 200; ++i)
            measured.topField->VScroll1()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(measured.topField->GetValue_(), -9999);
        EXPECT_EQ(measured.bottomField->GetValue_(), -10000);
        f.Command_OK->click();
    }));
    const ChannelScaling& down = *channel->SUB_DATA_KIND.ScalingValue;
    EXPECT_EQ(down.Measurements.Top, -9999);
    EXPECT_EQ(down.Measurements.Bottom, -10000);
    EXPECT_TRUE(down.IsActive());

    EXPECT_TRUE(Run(channel->SUB_DATA_KIND, [](ScalingDialog& f) {
        NumberField& bottom = *f.measuredRange->bottomField;
        bottom.Text1()->selectAll();
        QTest::keyClicks(bottom.Text1(), u"10000"_qs);
        f.Command_OK->click();
    }));
    const ChannelScaling& up = *channel->SUB_DATA_KIND.ScalingValue;
    EXPECT_EQ(up.Measurements.Top, 10000);
    EXPECT_EQ(up.Measurements.Bottom, 9999);
    EXPECT_TRUE(up.IsActive());
    EXPECT_EQ(Stored(VOLTAGE + u"_M"_qs, "Bottom"), u"9999");
}

TEST_F(ScalingDialogTest, RetypingTheShownTextOfAValueSetsThatValue) {
    // 12.346 is shown as 12.35; typing 12.35 over it means 12.35.
    StoreVoltageConversion(*settings, true);
    settings->setValue(APP, VOLTAGE + u"_S"_qs, u"Top"_qs, u"12.346"_qs);
    auto channel = Voltage();
    ASSERT_EQ(channel->SUB_DATA_KIND.ScalingValue->SCALING.Top, 12.346);
    EXPECT_TRUE(Run(channel->SUB_DATA_KIND, [](ScalingDialog& f) {
        QLineEdit* top = f.scaledRange->topField->Text1();
        EXPECT_EQ(top->text(), u"12.35");
        top->selectAll();
        QTest::keyClicks(top, u"12.35"_qs);
        f.Command_OK->click();
    }));
    EXPECT_EQ(channel->SUB_DATA_KIND.ScalingValue->SCALING.Top, 12.35);
    EXPECT_EQ(Stored(VOLTAGE + u"_S"_qs, "Top"), u"12.35");

    // Left as it is shown, a value keeps its digits.
    settings->setValue(APP, VOLTAGE + u"_S"_qs, u"Top"_qs, u"12.346"_qs);
    auto again = Voltage();
    EXPECT_FALSE(Run(again->SUB_DATA_KIND, [](ScalingDialog& f) {
        QLineEdit* top = f.scaledRange->topField->Text1();
        top->setFocus();
        top->selectAll();
        f.Command_OK->click();
    }));
    EXPECT_EQ(again->SUB_DATA_KIND.ScalingValue->SCALING.Top, 12.346);
}

TEST_F(ScalingDialogTest, SaveDataChoice) {
    const struct {
        const char* button;  // null: the close box
        int choice;
    } cases[] = {{"Command_Before", 1}, {"Command_After", 2}, {"Command_Cancel", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        OnModalDialog([&c](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), u"保存データ選択");
            if (c.button)
                d->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
            else
                d->close();
        });
        SaveChoiceDialog dialog;
        EXPECT_EQ(dialog.GetScalingFileType(), c.choice) << (c.button ? c.button : "close box");
    }
    SaveChoiceDialog dialog;
    EXPECT_EQ(dialog.Command_Before->text(), u"変換前のデータ");
    EXPECT_EQ(dialog.Command_After->text(), u"変換後のデータ");
}

TEST_F(ScalingDialogTest, EnterPressesTheMainButtonOrTheOneTabReached) {
    const struct {
        int tabs;
        int choice;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& c : cases) {
        OnModalDialog([&c](QDialog* d) {
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d,
                            Qt::Key_Return);
        });
        SaveChoiceDialog dialog;
        EXPECT_EQ(dialog.GetScalingFileType(), c.choice) << c.tabs;
    }

    // In the conversion dialog Enter in the name confirms the dialog.
    auto channel = Voltage();
    const bool changed = Run(channel->SUB_DATA_KIND, [](ScalingDialog& f) {
        f.Check_Enabled->click();
        f.Text_S_Name->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(f.Text_S_Name, u"X"_qs);
        QTest::keyClick(f.Text_S_Name, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(changed);
}

}  // namespace
