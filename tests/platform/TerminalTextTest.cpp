#include <gtest/gtest.h>

#include "platform/TerminalText.h"

namespace {

// What a device hands over reaches standard error without a byte a terminal
// would obey.
TEST(TerminalText, DeviceStringsAreEscapedForStandardError) {
    const struct {
        QString text;
        QByteArray shown;
    } cases[] = {
        {u"KTW0001234"_qs, "KTW0001234"},
        {u"/dev/gpiochip7"_qs, "/dev/gpiochip7"},
        {u"KTW\x1b[2J\x07"_qs, "KTW\\x1b[2J\\x07"},
        {u"KTW\r\n\t"_qs, "KTW\\x0d\\x0a\\x09"},
        {u"back\\slash"_qs, "back\\\\slash"},
        {u"DEL\x7f"_qs, "DEL\\x7f"},
        {u"C1\u009b2J"_qs, "C1\\xc2\\x9b2J"},  // a one-character CSI
        {u"bidi\u202e"_qs, "bidi\\xe2\\x80\\xae"},
        {u"line\u2028"_qs, "line\\xe2\\x80\\xa8"},
        {u"変換前 µ"_qs, "変換前 µ"},  // printable stays readable
        {QString(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(TerminalText::escaped(c.text), c.shown);
    }
}

}  // namespace
