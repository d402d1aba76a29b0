#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"
#include "data/RecordRules.h"
#include "support/TestPlatform.h"

namespace {

using RecordRulesTest = PlatformTest;

// The logger keeps one byte of the code page a character. A name is taken
// only when each of its characters comes back from that byte as it was
// typed, and is no control character; a refusal names the characters.
TEST_F(RecordRulesTest, ANameHoldsOnlyCharactersTheLoggerKeepsAsTyped) {
    const QString cannot = catalogue().LANG_0110() + u"\r\n\r\n"_qs;
    const struct {
        const char* what;
        QString name;
        QString refusal;  // empty: taken
    } cases[] = {
        {"plain ASCII", u"AB12"_qs, {}},
        {"blanks", u"A B "_qs, {}},
        {"half-width katakana", u"ｱｲｳｴ"_qs, {}},
        {"the empty name", QString(), {}},
        {"a micro sign, which the code page lacks", u"Aµ"_qs, cannot + u"µ"_qs},
        {"full-width letters, two bytes each", u"ａb"_qs, cannot + u"ａ"_qs},
        {"a full-width letter twice, named once", u"ＡＡ"_qs, cannot + u"Ａ"_qs},
        {"an emoji", u"A\U0001F600"_qs, cannot + u"\U0001F600"_qs},
        {"half an emoji", QString(QChar(0xD83D)) + u"A"_qs, cannot + u"U+D83D"_qs},
        {"escape", u"\x1b[2J"_qs, cannot + u"U+001B"_qs},
        {"tab", u"A\tB"_qs, cannot + u"U+0009"_qs},
        {"delete", u"A\x7f"_qs, cannot + u"U+007F"_qs},
        {"a yen sign, which comes back as a backslash", u"1¥"_qs, cannot + u"¥"_qs},
        {"several kinds, each named", u"µ\tａ"_qs, cannot + u"µ U+0009 ａ"_qs},
        {"one of the nine", u"A/B"_qs, cannot + RecordRules::forbiddenNameCharacters()},
        {"five characters", u"ABCDE"_qs, catalogue().LANG_0168()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordRules::nameRefusal(c.name), c.refusal) << c.what;
        EXPECT_EQ(RecordRules::nameAllowed(c.name), c.refusal.isEmpty()) << c.what;
    }
    EXPECT_EQ(RecordRules::kNameLength, 4);
}

}  // namespace
