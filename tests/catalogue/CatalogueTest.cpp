#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"

namespace {

TEST(Catalogue, ComposedKeysFollowTheProductName) {
    const Catalogue& l = catalogue();
    EXPECT_EQ(l.productNameTarvik(), u"Tarvik");
    EXPECT_EQ(l.LANG_0019(), u"Tarvik 状態");
    EXPECT_EQ(l.LANG_0020(), u"Tarvik操作ﾊﾟﾈﾙ");
    EXPECT_EQ(l.LANG_0021(), u"Tarvik操作ﾊﾟﾈﾙ表示(&L)");
}

TEST(Catalogue, BlanksAndWidthsArePartOfTheText) {
    const Catalogue& l = catalogue();
    EXPECT_EQ(l.LANG_0001(), u"   最高");
    EXPECT_EQ(l.LANG_0002(), u"   最低");
    EXPECT_EQ(l.LANG_0003(), u"   平均");
    EXPECT_EQ(l.LANG_0004(), u"  0000/00/00  ");
    EXPECT_EQ(l.LANG_0121(), u"yyyy年mm月dd日 ");
    EXPECT_EQ(l.LANG_0015(), u"℃");
    EXPECT_EQ(l.Lang_TEMP_C_UNIT(), u"℃");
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
    EXPECT_EQ(&catalogue(), &l);
    EXPECT_EQ(l.LANG_0018(), u"https://www.example.com/");
    EXPECT_EQ(l.LANG_0061(), u"ポート番号を 1～16 に設定してください");
}

}  // namespace
