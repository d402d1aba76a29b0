/*
 * Checks NumberField, a text box paired with a vertical scroll bar that holds one number, limits
 * it to ±10000 and shows it with two decimals. Typed text is taken when the box loses focus or
 * when number() is read, and changeValue fires only when that changes the value; setNumber from
 * the program never fires it. The bar's arrows step the value by a hundredth within the same
 * limit.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "display_controls/NumberField.h"
#include "support/TestPlatform.h"

namespace {

class NumberFieldTest : public PlatformTest {
  protected:
    // Types `text` into the field and leaves it.
    static void typeInto(NumberField& c, const QString& text) {
        // Setting the text alone commits nothing here; the focus-out event sent straight to the
        // line edit is what the field reacts to, so a case that skipped it would still see the old
        // value.
        c.text1()->setText(text);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(c.text1(), &out);
    }
};

TEST_F(NumberFieldTest, TypedTextsAndTheirValues) {
    // Each case starts from `before`, types `typed`, and expects the stored value, the text left
    // in the box and whether changeValue fired. For example "20000" is clamped to 10000 and shown
    // as "10000.00", while "3" over 3 leaves the value equal and raises nothing.
    const struct {
        double before;
        const char* typed;
        double value;
        const char* shown;
        bool event;
    } cases[] = {
        {0, "12.346", 12.346, "12.35", true},  // rounded for display only
        {0, "20000", 10000, "10000.00", true}, {0, "-20000", -10000, "-10000.00", true},
        {3, "abc", 3, "3.00", false},  // letters: the value stays, its text comes back
        {3, "12abc", 3, "3.00", false},        {3, "", 0, "0.00", true},  // empty is 0
        {0, "  ", 0, "0.00", false},           {3, "3", 3, "3.00", false},
        {3, " -1.5 ", -1.5, "-1.50", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh field per case keeps one case's text and value out of the next.
        NumberField field;
        field.setNumber(c.before);
        // The spy starts after setNumber, so only the typed change is counted.
        QSignalSpy changed(&field, &NumberField::changeValue);
        typeInto(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.number(), c.value);
        EXPECT_EQ(field.text1()->text(), QString::fromLatin1(c.shown));
        ASSERT_EQ(changed.size(), c.event ? 1 : 0);
        if (c.event) {
            EXPECT_EQ(changed[0][0].toDouble(), c.value);
        }
    }
}

TEST_F(NumberFieldTest, SettingFromTheProgramRaisesNoEvent) {
    NumberField field;
    EXPECT_EQ(field.number(), 0);
    EXPECT_EQ(field.text1()->text(), u"0.00");
    QSignalSpy changed(&field, &NumberField::changeValue);
    field.setNumber(-12.5);
    EXPECT_EQ(field.text1()->text(), u"-12.50");
    // Junk text followed by setNumber with the unchanged value still rewrites the box from the
    // stored number.
    field.text1()->setText(u"junk"_qs);
    field.setNumber(-12.5);
    EXPECT_EQ(field.text1()->text(), u"-12.50") << "the present value, the text rewritten";
    // The program's value is clamped like a typed one, and still without an event.
    field.setNumber(12345);
    EXPECT_EQ(field.number(), 10000);
    EXPECT_TRUE(changed.isEmpty());

    // number takes over what was typed.
    field.text1()->setText(u"7"_qs);
    EXPECT_EQ(field.number(), 7);
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(NumberFieldTest, SpinArrowsStepByAHundredthUpToTheLimit) {
    NumberField field;
    QSignalSpy changed(&field, &NumberField::changeValue);
    QScrollBar* spin = field.vScroll1();
    // From 9999.995 one step up gives 10000.005, clamped to 10000, and the bar is back at 0
    // afterwards.
    field.setNumber(9999.995);
    spin->triggerAction(QAbstractSlider::SliderSingleStepSub);  // upper arrow
    EXPECT_EQ(field.number(), 10000);
    EXPECT_EQ(spin->value(), 0);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toDouble(), 10000);
    spin->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(changed.size(), 1) << "at the limit nothing changes";

    // Stepping down from 10000 gives 9999.99, compared with a tolerance because the hundredth step
    // is not exact in binary.
    spin->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // lower arrow
    EXPECT_DOUBLE_EQ(field.number(), 9999.99);
    EXPECT_EQ(field.text1()->text(), u"9999.99");
    EXPECT_EQ(changed.size(), 2);

    // Disabling the field disables both its text box and its bar.
    field.setEnabled(false);
    EXPECT_FALSE(field.text1()->isEnabled());
    EXPECT_FALSE(spin->isEnabled());
}

}  // namespace
