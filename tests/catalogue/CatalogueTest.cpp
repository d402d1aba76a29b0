/*
 * Checks the message catalogue: texts built from the product name, blanks and character widths
 * kept exactly, separate keys sharing a text, and that every key has a non-empty text in both
 * languages. catalogue() without an argument returns one Japanese instance each time.
 * Catalogue::entries() pairs each key with a pointer to its member function, which the tests call
 * on each language's instance. The last test checks that the reservation patterns form a chain of
 * prefixes in both languages.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "catalogue/Catalogue.h"

namespace {

TEST(Catalogue, ComposedKeysFollowTheProductName) {
    const Catalogue& l = catalogue();
    EXPECT_EQ(l.productNameTarvik(), u"Tarvik");
    // These composed texts carry the product name exactly as productNameTarvik returns it.
    EXPECT_EQ(l.LANG_0019(), u"Tarvik 状態");
    EXPECT_EQ(l.LANG_0020(), u"Tarvik操作ﾊﾟﾈﾙ");
    EXPECT_EQ(l.LANG_0021(), u"Tarvik操作ﾊﾟﾈﾙ表示(&L)");
}

TEST(Catalogue, BlanksAndWidthsArePartOfTheText) {
    const Catalogue& l = catalogue();
    // Leading and trailing spaces are compared exactly, since they are part of the text.
    EXPECT_EQ(l.LANG_0001(), u"   最高");
    EXPECT_EQ(l.LANG_0002(), u"   最低");
    EXPECT_EQ(l.LANG_0003(), u"   平均");
    EXPECT_EQ(l.LANG_0004(), u"  0000/00/00  ");
    EXPECT_EQ(l.LANG_0121(), u"yyyy年mm月dd日 ");
    EXPECT_EQ(l.LANG_0015(), u"℃");
    EXPECT_EQ(l.Lang_TEMP_C_UNIT(), u"℃");
    // LANG_0010 and Lang_TEMP_F_UNIT differ only in the width of their final letter, so they must
    // compare unequal.
    EXPECT_EQ(l.LANG_0010(), u"ﾟＦ");
    EXPECT_EQ(l.Lang_TEMP_F_UNIT(), u"ﾟF");
    EXPECT_NE(l.LANG_0010(), l.Lang_TEMP_F_UNIT());
    EXPECT_EQ(l.Lang_ON(), u"ＯＮ");
    EXPECT_EQ(l.companyNameKtw(), u"ケストウェル計器　株式会社");
}

TEST(Catalogue, SeparateKeysMayShareATextAndOneInstanceServesAll) {
    const Catalogue& l = catalogue();
    EXPECT_EQ(l.INFOMATION_REC_INTERVAL(), l.INFOMATION_RESERVATION_INTERVAL());
    EXPECT_EQ(l.INFOMATION_REC_START_DATE(), l.INFOMATION_RESERVATION_START_DATE());
    // Comparing addresses shows that the default call returns one shared instance.
    EXPECT_EQ(&catalogue(), &l);
    EXPECT_EQ(l.LANG_0018(), u"https://www.example.com/");
    EXPECT_EQ(l.LANG_0061(), u"ポート番号を 1～16 に設定してください");
}

// A character of the Japanese scripts: kana (full and half width), the CJK
// ideographs and the full-width forms.
bool isJapaneseScript(QChar c) {
    // Bounds are inclusive; an ASCII letter such as 'A' (0x41) falls in none of the three ranges.
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xFF01 && u <= 0xFF9F);
}

TEST(Catalogue, EveryKeyHasAJapaneseAndAnEnglishText) {
    const Catalogue& ja = catalogue(Language::Japanese);
    const Catalogue& en = catalogue(Language::English);
    EXPECT_EQ(ja.language(), Language::Japanese);
    EXPECT_EQ(en.language(), Language::English);
    // More than 200 entries are required, so an empty list fails here instead of passing the loop
    // with nothing checked.
    EXPECT_GT(Catalogue::entries().size(), 200u);
    int japaneseOnly = 0;
    for (const Catalogue::Entry& e : Catalogue::entries()) {
        // The entry's member-function pointer is called on the English instance; the same pointer
        // serves the Japanese one.
        const QString english = (en.*e.text)();
        EXPECT_FALSE((ja.*e.text)().isEmpty()) << e.key;
        EXPECT_FALSE(english.isEmpty()) << e.key;
        EXPECT_TRUE(std::none_of(english.begin(), english.end(), isJapaneseScript))
            << e.key << ": " << english.toStdString();
        // Counts the keys whose two texts differ; keys reading the same in both are allowed.
        if ((ja.*e.text)() != english) ++japaneseOnly;
    }
    // Units, number patterns and names read the same in both.
    EXPECT_GT(japaneseOnly, 200);
    // Without a language set, catalogue() returns the Japanese instance.
    EXPECT_EQ(&catalogue(), &ja) << "Japanese unless set";
}

TEST(Catalogue, TheReservationTimesPartsArePrefixesOfOneAnotherInBothLanguages) {
    // The reservation picture finds its date, hour and minute parts by the
    // widths of these patterns, each the one before and a little more.
    for (const Language language : {Language::Japanese, Language::English}) {
        const Catalogue& l = catalogue(language);
        // Each pattern must begin with the whole of the one before it, from LANG_0032 up to
        // LANG_0028.
        const QStringList chain = {l.LANG_0032(), l.LANG_0121(), l.LANG_0026(), l.LANG_0027(),
                                   l.LANG_0028()};
        for (qsizetype i = 1; i < chain.size(); ++i)
            EXPECT_TRUE(chain[i].startsWith(chain[i - 1])) << chain[i].toStdString();
        // LANG_0031 branches off the last link of the chain.
        EXPECT_TRUE(l.LANG_0031().startsWith(l.LANG_0028()));
    }
}

}  // namespace
