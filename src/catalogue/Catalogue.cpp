/*
 * Holds every user-visible text in Japanese and English, one const member function per text, each
 * choosing between its two literals with pick by the catalogue's language. Two instances, one per
 * language, are built lazily as function statics. A single pointer to the active one starts at
 * Japanese; setCatalogueLanguage switches it, and CatalogueLanguageScope switches it for a scope
 * and restores it on destruction. catalogue() without an argument reads the active instance, and
 * with a language returns the matching one. entries() lists each text's name with its member
 * pointer, so all texts can be walked by name.
 */
#include "catalogue/Catalogue.h"

// Texts are used exactly as listed: full-width and half-width forms and blanks
// matter, because they are also written into files and compared.

namespace {

// Made on first call and kept until exit, so every reference handed out stays valid. C++ makes
// this first-call construction thread-safe.
const Catalogue& japanese() {
    static const Catalogue instance(Language::Japanese);
    return instance;
}

// The English counterpart of japanese(), made only if some caller asks for English.
const Catalogue& english() {
    static const Catalogue instance(Language::English);
    return instance;
}

// Returns the pointer itself by reference, so setCatalogueLanguage and CatalogueLanguageScope can
// reassign it. It starts at the Japanese instance, so texts are Japanese until a language is set.
const Catalogue*& active() {
    static const Catalogue* instance = &japanese();
    return instance;
}

}  // namespace

// The pointer is only ever set to one of the two static instances, so the dereference never meets
// null.
const Catalogue& catalogue() {
    return *active();
}

// Only Language::English selects English; every other value falls back to Japanese.
const Catalogue& catalogue(Language language) {
    return language == Language::English ? english() : japanese();
}

// This is one global pointer shared by all threads and windows, so every later catalogue() call
// anywhere returns the new language.
void setCatalogueLanguage(Language language) {
    active() = &catalogue(language);
}

// Saves the active pointer before switching. Nested scopes restore correctly when destroyed in
// reverse order of creation, as block-scoped locals are.
CatalogueLanguageScope::CatalogueLanguageScope(Language language) : previous_(active()) {
    active() = &catalogue(language);
}

// Puts back exactly the pointer seen at construction, even if setCatalogueLanguage changed it in
// the meantime.
CatalogueLanguageScope::~CatalogueLanguageScope() {
    active() = previous_;
}

// Every text method passes both literals and gets one back: the English one for Language::English,
// the Japanese one for anything else.
QString Catalogue::pick(const QString& japanese, const QString& english) const {
    return language_ == Language::English ? english : japanese;
}

// One text a line, so that the catalogue reads as a table.
// clang-format off
QString Catalogue::appNameTarvikControl() const { return pick(QStringLiteral("Tarvik Control"), QStringLiteral("Tarvik Control")); }
// The Japanese form separates its two words with a full-width space, not an ASCII one.
QString Catalogue::companyNameKtw() const { return pick(QStringLiteral("ケストウェル計器　株式会社"), QStringLiteral("Kestwell Instruments Co., Ltd.")); }
// Both catalogues give the English name of their own language, so this text differs by catalogue
// yet stays plain ASCII.
QString Catalogue::languageName() const { return pick(QStringLiteral("Japanese"), QStringLiteral("English")); }
// The same text in both languages. LANG_0019 to LANG_0021 are built on it.
QString Catalogue::productNameTarvik() const { return pick(QStringLiteral("Tarvik"), QStringLiteral("Tarvik")); }
// The INFOMATION_ texts are bare labels, with no trailing colon or blank in either language.
QString Catalogue::INFOMATION_ALARM() const { return pick(QStringLiteral("アラーム"), QStringLiteral("Alarm")); }
// The two alarm bounds are INFOMATION_LOWER_BOUND and INFOMATION_UPPER_BOUND with the alarm word
// added, in both languages.
QString Catalogue::INFOMATION_ALARM_LOWER_BOUND() const { return pick(QStringLiteral("アラーム下限温度"), QStringLiteral("Lower alarm limit")); }
QString Catalogue::INFOMATION_ALARM_UPPER_BOUND() const { return pick(QStringLiteral("アラーム上限温度"), QStringLiteral("Upper alarm limit")); }
QString Catalogue::INFOMATION_CLOCK() const { return pick(QStringLiteral("時計"), QStringLiteral("Clock")); }
QString Catalogue::INFOMATION_LOOP() const { return pick(QStringLiteral("ループ回数"), QStringLiteral("Loops")); }
QString Catalogue::INFOMATION_LOWER_BOUND() const { return pick(QStringLiteral("下限温度"), QStringLiteral("Lower limit")); }
QString Catalogue::INFOMATION_NAME() const { return pick(QStringLiteral("機種名"), QStringLiteral("Model")); }
QString Catalogue::INFOMATION_RECOGNITION_NAME() const { return pick(QStringLiteral("認識名称"), QStringLiteral("Logger name")); }
QString Catalogue::INFOMATION_REC_END_DATE() const { return pick(QStringLiteral("最終記録日時"), QStringLiteral("Last record")); }
QString Catalogue::INFOMATION_REC_HEAD_DATE() const { return pick(QStringLiteral("先頭記録日時"), QStringLiteral("First record")); }
QString Catalogue::INFOMATION_REC_INTERVAL() const { return pick(QStringLiteral("記録間隔"), QStringLiteral("Interval")); }
QString Catalogue::INFOMATION_REC_MODE_NOW_SETTING() const { return pick(QStringLiteral("記録モード"), QStringLiteral("Record mode")); }
QString Catalogue::INFOMATION_REC_POINT() const { return pick(QStringLiteral("記録点数"), QStringLiteral("Points")); }
// INFOMATION_REC_START_DATE and INFOMATION_RESERVATION_START_DATE share their Japanese text but
// differ in English, one past and one future.
QString Catalogue::INFOMATION_REC_START_DATE() const { return pick(QStringLiteral("記録開始日時"), QStringLiteral("Recording started")); }
// Identical to INFOMATION_REC_INTERVAL in both languages. LANG_0084 shares the Japanese text too.
QString Catalogue::INFOMATION_RESERVATION_INTERVAL() const { return pick(QStringLiteral("記録間隔"), QStringLiteral("Interval")); }
QString Catalogue::INFOMATION_RESERVATION_START_DATE() const { return pick(QStringLiteral("記録開始日時"), QStringLiteral("Recording starts")); }
QString Catalogue::INFOMATION_RESERVE() const { return pick(QStringLiteral("予約"), QStringLiteral("Reservation")); }
QString Catalogue::INFOMATION_STATE_OF_OPERATION() const { return pick(QStringLiteral("動作状態"), QStringLiteral("State")); }
QString Catalogue::INFOMATION_UPPER_BOUND() const { return pick(QStringLiteral("上限温度"), QStringLiteral("Upper limit")); }
// The Japanese is written in half-width katakana.
QString Catalogue::INFOMATION_VERSION() const { return pick(QStringLiteral("ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ"), QStringLiteral("Firmware")); }
QString Catalogue::INFOMATION_VOLTAGE_OF_BATTERY() const { return pick(QStringLiteral("電池電圧"), QStringLiteral("Battery")); }
QString Catalogue::Lang_ABNORMALITY_NONE() const { return pick(QStringLiteral("異常なし"), QStringLiteral("No fault")); }
QString Catalogue::Lang_CURRENT_MILLIAMPERE_NAME() const { return pick(QStringLiteral("電流"), QStringLiteral("Current")); }
// Unit texts such as mA, %RH, V and ms are the same in both languages.
QString Catalogue::Lang_CURRENT_MILLIAMPERE_UNIT() const { return pick(QStringLiteral("mA"), QStringLiteral("mA")); }
QString Catalogue::Lang_DEW_POINT_NAME() const { return pick(QStringLiteral("露点"), QStringLiteral("Dew point")); }
QString Catalogue::Lang_DOWNLOADED() const { return pick(QStringLiteral("ダウンロード済み"), QStringLiteral("Downloaded")); }
QString Catalogue::Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE() const { return pick(QStringLiteral("電池異常により記録終了"), QStringLiteral("Recording ended: battery fault")); }
QString Catalogue::Lang_Empty_() const { return pick(QStringLiteral("未設定"), QStringLiteral("Not set")); }
QString Catalogue::Lang_HUMI_NAME() const { return pick(QStringLiteral("湿度"), QStringLiteral("Humidity")); }
QString Catalogue::Lang_HUMI_UNIT() const { return pick(QStringLiteral("%RH"), QStringLiteral("%RH")); }
QString Catalogue::Lang_LOOP() const { return pick(QStringLiteral("ループ"), QStringLiteral("Loop")); }
// Units that follow a number carry their own separator: the English begins with a blank and the
// Japanese with none, so a caller appends them directly. Example: 10 followed by this text gives
// 10分 or 10 min.
QString Catalogue::Lang_MINUTE() const { return pick(QStringLiteral("分"), QStringLiteral(" min")); }
QString Catalogue::Lang_NORMALITY() const { return pick(QStringLiteral("正常"), QStringLiteral("Normal")); }
QString Catalogue::Lang_NO_RESERVING() const { return pick(QStringLiteral("予約無し"), QStringLiteral("No reservation")); }
// The Japanese ON and OFF are full-width letters, while the English ones are ASCII.
QString Catalogue::Lang_OFF() const { return pick(QStringLiteral("ＯＦＦ"), QStringLiteral("OFF")); }
QString Catalogue::Lang_ON() const { return pick(QStringLiteral("ＯＮ"), QStringLiteral("ON")); }
QString Catalogue::Lang_ONE_TIME() const { return pick(QStringLiteral("ワンタイム"), QStringLiteral("One-time")); }
// Works like Lang_MINUTE: 50 followed by this text gives 50点 or 50 points.
QString Catalogue::Lang_POINT() const { return pick(QStringLiteral("点"), QStringLiteral(" points")); }
QString Catalogue::Lang_RECODING() const { return pick(QStringLiteral("記録中"), QStringLiteral("Recording")); }
QString Catalogue::Lang_REC_DATE_NAME() const { return pick(QStringLiteral("日時"), QStringLiteral("Date/time")); }
QString Catalogue::Lang_REC_NUMBER_NAME() const { return pick(QStringLiteral("番号"), QStringLiteral("No.")); }
QString Catalogue::Lang_REC_STOP() const { return pick(QStringLiteral("記録停止中"), QStringLiteral("Stopped")); }
QString Catalogue::Lang_REMARKS_NAME() const { return pick(QStringLiteral("備考"), QStringLiteral("Remarks")); }
QString Catalogue::Lang_RESERVING() const { return pick(QStringLiteral("予約登録中"), QStringLiteral("Reserved")); }
// Works like Lang_MINUTE: 30 followed by this text gives 30秒 or 30 s.
QString Catalogue::Lang_SECOND() const { return pick(QStringLiteral("秒"), QStringLiteral(" s")); }
// Lang_TEMP_C_UNIT and LANG_0015 hold the same pair. The Japanese is the single ℃ character, and
// the English is a degree sign followed by C.
QString Catalogue::Lang_TEMP_C_UNIT() const { return pick(QStringLiteral("℃"), QStringLiteral("°C")); }
// The Japanese is a half-width sound mark with an ASCII F, where LANG_0010 has a full-width Ｆ. The
// two Fahrenheit units therefore differ in Japanese while equal in English, and one cannot stand
// in for the other where texts are compared.
QString Catalogue::Lang_TEMP_F_UNIT() const { return pick(QStringLiteral("ﾟF"), QStringLiteral("°F")); }
QString Catalogue::Lang_TEMP_NAME() const { return pick(QStringLiteral("温度"), QStringLiteral("Temperature")); }
QString Catalogue::Lang_TEMP_STOP() const { return pick(QStringLiteral("一時停止中"), QStringLiteral("Paused")); }
QString Catalogue::Lang_TYPE_FILE() const { return pick(QStringLiteral("ファイルデータ"), QStringLiteral("File data")); }
QString Catalogue::Lang_TYPE_LOG() const { return pick(QStringLiteral("ダウンロードデータ"), QStringLiteral("Downloaded data")); }
QString Catalogue::Lang_TYPE_REALTIME() const { return pick(QStringLiteral("リアルタイムデータ"), QStringLiteral("Real-time data")); }
QString Catalogue::Lang_UNDOWNLOAD() const { return pick(QStringLiteral("未ダウンロード"), QStringLiteral("Not downloaded")); }
QString Catalogue::Lang_VOLTAGE_DECREASE() const { return pick(QStringLiteral("電圧低下"), QStringLiteral("Battery low")); }
QString Catalogue::Lang_VOLTAGE_VOLT_NAME() const { return pick(QStringLiteral("電圧"), QStringLiteral("Voltage")); }
QString Catalogue::Lang_VOLTAGE_VOLT_UNIT() const { return pick(QStringLiteral("V"), QStringLiteral("V")); }
QString Catalogue::Lang_ms() const { return pick(QStringLiteral("ms"), QStringLiteral("ms")); }
// LANG_0001 to LANG_0003 begin with three blanks in both languages, and that indent is part of the
// text.
QString Catalogue::LANG_0001() const { return pick(QStringLiteral("   最高"), QStringLiteral("   Highest")); }
QString Catalogue::LANG_0002() const { return pick(QStringLiteral("   最低"), QStringLiteral("   Lowest")); }
QString Catalogue::LANG_0003() const { return pick(QStringLiteral("   平均"), QStringLiteral("   Average")); }
// Two blanks on each side in both languages.
QString Catalogue::LANG_0004() const { return pick(QStringLiteral("  0000/00/00  "), QStringLiteral("  0000/00/00  ")); }
// The Japanese pads with full-width spaces and the English with two ASCII blanks on each side.
// LANG_0006 and LANG_0008 differ only in the arrow's direction, as do the short forms LANG_0007
// and LANG_0009.
QString Catalogue::LANG_0006() const { return pick(QStringLiteral("▲　各種設定　▲"), QStringLiteral("▲  More settings  ▲")); }
QString Catalogue::LANG_0007() const { return pick(QStringLiteral("▲▲"), QStringLiteral("▲▲")); }
QString Catalogue::LANG_0008() const { return pick(QStringLiteral("▼　各種設定　▼"), QStringLiteral("▼  More settings  ▼")); }
QString Catalogue::LANG_0009() const { return pick(QStringLiteral("▼▼"), QStringLiteral("▼▼")); }
QString Catalogue::LANG_0010() const { return pick(QStringLiteral("ﾟＦ"), QStringLiteral("°F")); }
// LANG_0011, LANG_0012 and LANG_0014 are the same in both languages, so anything built from them
// does not depend on the active catalogue.
QString Catalogue::LANG_0011() const { return pick(QStringLiteral("0"), QStringLiteral("0")); }
QString Catalogue::LANG_0012() const { return pick(QStringLiteral("0.0"), QStringLiteral("0.0")); }
QString Catalogue::LANG_0014() const { return pick(QStringLiteral("0123456789"), QStringLiteral("0123456789")); }
QString Catalogue::LANG_0015() const { return pick(QStringLiteral("℃"), QStringLiteral("°C")); }
// A file-filter text. The Japanese description is half-width katakana with no blank before the
// parenthesised pattern, while the English has one blank there.
QString Catalogue::LANG_0016() const { return pick(QStringLiteral("csvﾌｧｲﾙ(*.csv)"), QStringLiteral("CSV files (*.csv)")); }
// Japanese and English place the day and time parts differently and use different separators, so
// neither text can be read with the other's positions.
QString Catalogue::LANG_0017() const { return pick(QStringLiteral("dd日 hh時nn分"), QStringLiteral("day dd, hh:nn")); }
// The maker's web page. Kept in this one place until the real address is known.
QString Catalogue::LANG_0018() const { return pick(QStringLiteral("https://www.example.com/"), QStringLiteral("https://www.example.com/")); }
// Built as productNameTarvik followed by a picked suffix. Here the suffix carries its own leading
// blank in both languages.
QString Catalogue::LANG_0019() const { return productNameTarvik() + pick(QStringLiteral(" 状態"), QStringLiteral(" status")); }
// Here the Japanese suffix has no blank and the English one does, so in Japanese the product name
// is joined directly to the suffix.
QString Catalogue::LANG_0020() const { return productNameTarvik() + pick(QStringLiteral("操作ﾊﾟﾈﾙ"), QStringLiteral(" control panel")); }
// The ampersand marks the mnemonic: in Japanese a trailing (&L), in English the l inside control.
// Alt+L therefore works in both languages.
QString Catalogue::LANG_0021() const { return productNameTarvik() + pick(QStringLiteral("操作ﾊﾟﾈﾙ表示(&L)"), QStringLiteral(" contro&l panel")); }
// The mnemonic is W in both languages: in Japanese inside a trailing parenthesis, in English on
// the first letter.
QString Catalogue::LANG_0023() const { return pick(QStringLiteral("KTW WEB ﾍﾟｰｼﾞ(&W)"), QStringLiteral("KTW &website")); }
// LANG_0024 and LANG_0025 are the same in both languages. LANG_0024 holds a literal 00 where
// LANG_0025 has nn and ss.
QString Catalogue::LANG_0024() const { return pick(QStringLiteral("yyyy/mm/dd hh:00:00"), QStringLiteral("yyyy/mm/dd hh:00:00")); }
QString Catalogue::LANG_0025() const { return pick(QStringLiteral("yyyy/mm/dd hh:nn:ss"), QStringLiteral("yyyy/mm/dd hh:nn:ss")); }
// LANG_0026 to LANG_0028 each add one part: first the hour alone, then the hour with its mark,
// then the minutes. The Japanese has date marks where the English has slashes.
QString Catalogue::LANG_0026() const { return pick(QStringLiteral("yyyy年mm月dd日 hh"), QStringLiteral("yyyy/mm/dd hh")); }
QString Catalogue::LANG_0027() const { return pick(QStringLiteral("yyyy年mm月dd日 hh時"), QStringLiteral("yyyy/mm/dd hh:")); }
QString Catalogue::LANG_0028() const { return pick(QStringLiteral("yyyy年mm月dd日 hh時nn"), QStringLiteral("yyyy/mm/dd hh:nn")); }
// LANG_0029 and LANG_0030 frame a range. The Japanese adds its word after the date and the English
// before it, so neither text can be cut at a fixed position.
QString Catalogue::LANG_0029() const { return pick(QStringLiteral("yyyy年mm月dd日 hh時nn分 から"), QStringLiteral("from yyyy/mm/dd hh:nn")); }
QString Catalogue::LANG_0030() const { return pick(QStringLiteral("yyyy年mm月dd日 hh時nn分 です。"), QStringLiteral("to yyyy/mm/dd hh:nn.")); }
QString Catalogue::LANG_0031() const { return pick(QStringLiteral("yyyy年mm月dd日 hh時nn分"), QStringLiteral("yyyy/mm/dd hh:nn")); }
QString Catalogue::LANG_0032() const { return pick(QStringLiteral("yyyy年mm月dd日"), QStringLiteral("yyyy/mm/dd")); }
// Half-width katakana with mnemonic V in Japanese; the English marks the v of version.
QString Catalogue::LANG_0033() const { return pick(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ﾊﾞｰｼﾞｮﾝ(&V)"), QStringLiteral("Application &version")); }
QString Catalogue::LANG_0034() const { return pick(QStringLiteral("アラーム設定"), QStringLiteral("Alarm settings")); }
// LANG_0035 is the plain title and LANG_0036 the menu form with mnemonic W. LANG_0037's mnemonic
// is M in Japanese but w in English, so the key differs by language.
QString Catalogue::LANG_0035() const { return pick(QStringLiteral("ｳｨﾝﾄﾞｳ"), QStringLiteral("Window")); }
QString Catalogue::LANG_0036() const { return pick(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"), QStringLiteral("&Window")); }
QString Catalogue::LANG_0037() const { return pick(QStringLiteral("ｳｨﾝﾄﾞｳの選択(&M)"), QStringLiteral("Select &window")); }
QString Catalogue::LANG_0040() const { return pick(QStringLiteral("グラフ"), QStringLiteral("Graph")); }
QString Catalogue::LANG_0041() const { return pick(QStringLiteral("ｸﾞﾗﾌ印刷"), QStringLiteral("Print graph")); }
QString Catalogue::LANG_0042() const { return pick(QStringLiteral("ダウンロード"), QStringLiteral("Download")); }
QString Catalogue::LANG_0043() const { return pick(QStringLiteral("ダウンロードしますか？"), QStringLiteral("Download now?")); }
QString Catalogue::LANG_0044() const { return pick(QStringLiteral("ダウンロードデータはありません"), QStringLiteral("The logger holds no data to download.")); }
QString Catalogue::LANG_0045() const { return pick(QStringLiteral("ダウンロード失敗"), QStringLiteral("The download failed.")); }
QString Catalogue::LANG_0046() const { return pick(QStringLiteral("ダウンロード中"), QStringLiteral("Downloading")); }
QString Catalogue::LANG_0047() const { return pick(QStringLiteral("ﾂｰﾙ(&T)"), QStringLiteral("&Tools")); }
QString Catalogue::LANG_0048() const { return pick(QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙを開く(&O)"), QStringLiteral("&Open data file")); }
QString Catalogue::LANG_0049() const { return pick(QStringLiteral("ﾃﾞｰﾀ情報"), QStringLiteral("Data information")); }
QString Catalogue::LANG_0050() const { return pick(QStringLiteral("データ展開中"), QStringLiteral("Reading data")); }
// Begins mid-sentence: the English opens with a colon and a blank, the Japanese with a particle.
// LANG_0401 asks the same question through a %1 marker instead.
QString Catalogue::LANG_0051() const { return pick(QStringLiteral("のデータを保存しますか？"), QStringLiteral(": save the data?")); }
QString Catalogue::LANG_0052() const { return pick(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), QStringLiteral("Version")); }
QString Catalogue::LANG_0053() const { return pick(QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&V)"), QStringLiteral("&Version")); }
QString Catalogue::LANG_0054() const { return pick(QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("&File")); }
QString Catalogue::LANG_0055() const { return pick(QStringLiteral("ファイルを開く"), QStringLiteral("Open file")); }
QString Catalogue::LANG_0056() const { return pick(QStringLiteral("ファイルを保存する"), QStringLiteral("Save file")); }
QString Catalogue::LANG_0057() const { return pick(QStringLiteral("ファイル開けませんでした"), QStringLiteral("The file could not be opened.")); }
QString Catalogue::LANG_0058() const { return pick(QStringLiteral("ファイル保存できませんでした"), QStringLiteral("The file could not be saved.")); }
QString Catalogue::LANG_0059() const { return pick(QStringLiteral("ﾌﾟﾘﾝﾀｰ選択"), QStringLiteral("Printer")); }
QString Catalogue::LANG_0060() const { return pick(QStringLiteral("ﾍﾟｰｼﾞ"), QStringLiteral("Page")); }
// The range 1 to 16 is written into the text itself, not filled in.
QString Catalogue::LANG_0061() const { return pick(QStringLiteral("ポート番号を 1～16 に設定してください"), QStringLiteral("Set the port number to 1 to 16.")); }
QString Catalogue::LANG_0062() const { return pick(QStringLiteral("リアルタイム"), QStringLiteral("Real time")); }
QString Catalogue::LANG_0064() const { return pick(QStringLiteral("リアルタイム測定"), QStringLiteral("Real-time measurement")); }
QString Catalogue::LANG_0065() const { return pick(QStringLiteral("リアルタイム測定中"), QStringLiteral("Real-time measurement running")); }
QString Catalogue::LANG_0066() const { return pick(QStringLiteral("ﾘｽﾄ印刷"), QStringLiteral("Print list")); }
QString Catalogue::LANG_0067() const { return pick(QStringLiteral("ログ"), QStringLiteral("Log")); }
QString Catalogue::LANG_0069() const { return pick(QStringLiteral("一度もダウンロードしていないデータがあります"), QStringLiteral("The logger holds data that was never downloaded.")); }
QString Catalogue::LANG_0070() const { return pick(QStringLiteral("一覧"), QStringLiteral("List")); }
QString Catalogue::LANG_0071() const { return pick(QStringLiteral("印刷"), QStringLiteral("Print")); }
QString Catalogue::LANG_0072() const { return pick(QStringLiteral("印刷選択"), QStringLiteral("What to print")); }
QString Catalogue::LANG_0073() const { return pick(QStringLiteral("印刷中"), QStringLiteral("Printing")); }
QString Catalogue::LANG_0074() const { return pick(QStringLiteral("温度表示設定"), QStringLiteral("Temperature unit")); }
QString Catalogue::LANG_0075() const { return pick(QStringLiteral("華氏"), QStringLiteral("Fahrenheit")); }
// Like Lang_MINUTE, the English begins with a blank: 3 followed by this text gives 3回 or 3 times.
QString Catalogue::LANG_0076() const { return pick(QStringLiteral("回"), QStringLiteral(" times")); }
QString Catalogue::LANG_0077() const { return pick(QStringLiteral("開始"), QStringLiteral("Start")); }
QString Catalogue::LANG_0078() const { return pick(QStringLiteral("記録モード設定"), QStringLiteral("Record mode")); }
QString Catalogue::LANG_0079() const { return pick(QStringLiteral("記録を開始すると以前のデータは失われます"), QStringLiteral("Starting a recording erases the data in the logger.")); }
QString Catalogue::LANG_0080() const { return pick(QStringLiteral("記録を停止しダウンロード"), QStringLiteral("Stop and download")); }
QString Catalogue::LANG_0081() const { return pick(QStringLiteral("記録開始"), QStringLiteral("Start recording")); }
QString Catalogue::LANG_0082() const { return pick(QStringLiteral("記録開始／予約登録"), QStringLiteral("Start / reserve")); }
QString Catalogue::LANG_0083() const { return pick(QStringLiteral("記録開始日時を予約する"), QStringLiteral("Reserve the start")); }
QString Catalogue::LANG_0084() const { return pick(QStringLiteral("記録間隔"), QStringLiteral("Interval")); }
QString Catalogue::LANG_0085() const { return pick(QStringLiteral("記録無し"), QStringLiteral("No recording")); }
QString Catalogue::LANG_0086() const { return pick(QStringLiteral("更新"), QStringLiteral("Update")); }
QString Catalogue::LANG_0087() const { return pick(QStringLiteral("再試行しますか？"), QStringLiteral("Try again?")); }
QString Catalogue::LANG_0088() const { return pick(QStringLiteral("最小"), QStringLiteral("Min")); }
QString Catalogue::LANG_0090() const { return pick(QStringLiteral("最大"), QStringLiteral("Max")); }
QString Catalogue::LANG_0091() const { return pick(QStringLiteral("時計設定"), QStringLiteral("Set clock")); }
QString Catalogue::LANG_0092() const { return pick(QStringLiteral("自動スクロール"), QStringLiteral("Follow")); }
QString Catalogue::LANG_0093() const { return pick(QStringLiteral("終了"), QStringLiteral("End")); }
QString Catalogue::LANG_0094() const { return pick(QStringLiteral("終了(&X)"), QStringLiteral("E&xit")); }
// The mnemonic is D in Japanese but C in English, so the key differs by language.
QString Catalogue::LANG_0095() const { return pick(QStringLiteral("重ねて表示(&D)"), QStringLiteral("&Cascade")); }
// The mnemonic is T in both languages.
QString Catalogue::LANG_0097() const { return pick(QStringLiteral("整列(&T)"), QStringLiteral("&Tile")); }
QString Catalogue::LANG_0098() const { return pick(QStringLiteral("摂氏"), QStringLiteral("Celsius")); }
QString Catalogue::LANG_0099() const { return pick(QStringLiteral("設定"), QStringLiteral("Set")); }
QString Catalogue::LANG_0100() const { return pick(QStringLiteral("設定(&S)"), QStringLiteral("&Settings")); }
QString Catalogue::LANG_0101() const { return pick(QStringLiteral("設定しました"), QStringLiteral("Done.")); }
QString Catalogue::LANG_0102() const { return pick(QStringLiteral("全範囲表示"), QStringLiteral("Show all")); }
QString Catalogue::LANG_0103() const { return pick(QStringLiteral("測定開始"), QStringLiteral("Start measuring")); }
QString Catalogue::LANG_0105() const { return pick(QStringLiteral("測定終了"), QStringLiteral("Stop measuring")); }
QString Catalogue::LANG_0107() const { return pick(QStringLiteral("通信を開始できませんでした"), QStringLiteral("The logger could not be reached.")); }
QString Catalogue::LANG_0108() const { return pick(QStringLiteral("電池を交換してください"), QStringLiteral("Replace the battery.")); }
QString Catalogue::LANG_0109() const { return pick(QStringLiteral("登録無し"), QStringLiteral("None")); }
QString Catalogue::LANG_0110() const { return pick(QStringLiteral("認識名称には次の文字は使えません"), QStringLiteral("A logger name cannot hold these characters:")); }
QString Catalogue::LANG_0111() const { return pick(QStringLiteral("認識名称設定"), QStringLiteral("Logger name")); }
QString Catalogue::LANG_0112() const { return pick(QStringLiteral("表示データ"), QStringLiteral("Shown data")); }
QString Catalogue::LANG_0113() const { return pick(QStringLiteral("表示中のグラフをそのまま印刷"), QStringLiteral("Print the graphs as shown")); }
QString Catalogue::LANG_0114() const { return pick(QStringLiteral("平均"), QStringLiteral("Average")); }
QString Catalogue::LANG_0115() const { return pick(QStringLiteral("保存(csv)"), QStringLiteral("Save (CSV)")); }
QString Catalogue::LANG_0116() const { return pick(QStringLiteral("未接続"), QStringLiteral("Not connected")); }
// A single word with no blank on either side, in either language.
QString Catalogue::LANG_0117() const { return pick(QStringLiteral("約"), QStringLiteral("about")); }
QString Catalogue::LANG_0118() const { return pick(QStringLiteral("予約登録を取消"), QStringLiteral("Cancel reservation")); }
QString Catalogue::LANG_0119() const { return pick(QStringLiteral("予約登録可能な日時は"), QStringLiteral("A reserved start can be")); }
QString Catalogue::LANG_0120() const { return pick(QStringLiteral("ﾃﾞｰﾀ情報を印刷する"), QStringLiteral("Print the data information")); }
// Ends with a blank in both languages, unlike LANG_0032.
QString Catalogue::LANG_0121() const { return pick(QStringLiteral("yyyy年mm月dd日 "), QStringLiteral("yyyy/mm/dd ")); }
QString Catalogue::LANG_0123() const { return pick(QStringLiteral("通信エラー"), QStringLiteral("Communication error")); }
QString Catalogue::LANG_0124() const { return pick(QStringLiteral("リアルタイム測定を終了します"), QStringLiteral("The real-time measurement ends here.")); }
// Only the Japanese begins with the reference mark ※. The point count is part of the text, not
// filled in.
QString Catalogue::LANG_0125() const { return pick(QStringLiteral("※リアルタイム測定は50万点で記録停止します。"), QStringLiteral("A real-time measurement stops at 500,000 points.")); }
QString Catalogue::LANG_0126() const { return pick(QStringLiteral("記録間隔設定"), QStringLiteral("Interval")); }
// The English begins with a blank and the Japanese does not, so it can follow a number directly.
QString Catalogue::LANG_0127() const { return pick(QStringLiteral("点日時"), QStringLiteral(" points, last at")); }
QString Catalogue::LANG_0128() const { return pick(QStringLiteral("ロガーの USB デバイスにアクセスできません。udev ルールを設置し、dialout グループに参加してから再ログインしてください"), QStringLiteral("The logger's USB device may not be used. Install the udev rule, join the dialout group and log in again.")); }
QString Catalogue::LANG_0129() const { return pick(QStringLiteral("設定を保存できませんでした。この設定はアプリケーションを終了するまで有効です"), QStringLiteral("The setting could not be saved. It holds until the application ends.")); }
QString Catalogue::LANG_0130() const { return pick(QStringLiteral("同じ名前のファイルが既にあります。置き換えますか？"), QStringLiteral("A file of this name exists already. Replace it?")); }
QString Catalogue::LANG_0131() const { return pick(QStringLiteral("ロガーから応答がありませんでした。USB ケーブルの接続とロガーの電池を確認してください"), QStringLiteral("The logger did not answer. Check the USB cable and the logger's battery.")); }
QString Catalogue::LANG_0132() const { return pick(QStringLiteral("ロガーとの通信ポートが使えなくなりました。USB ケーブルが抜けていないか確認してください"), QStringLiteral("The logger's serial port stopped working. Check that the USB cable is still plugged in.")); }
QString Catalogue::LANG_0133() const { return pick(QStringLiteral("印刷できませんでした"), QStringLiteral("Printing failed")); }
QString Catalogue::LANG_0134() const { return pick(QStringLiteral("ﾌﾟﾘﾝﾀｰが見つかりません"), QStringLiteral("The printer is not found")); }
QString Catalogue::LANG_0135() const { return pick(QStringLiteral("ﾌﾟﾘﾝﾀｰが印刷を受け付けませんでした"), QStringLiteral("The printer did not accept the document")); }
QString Catalogue::LANG_0136() const { return pick(QStringLiteral("次の文字はファイルに保存できないため使えません"), QStringLiteral("These characters cannot be used: a data file cannot hold them.")); }
QString Catalogue::LANG_0137() const { return pick(QStringLiteral("ファイルに保存できない次の文字は「?」で保存しました"), QStringLiteral("These characters cannot be held in a data file and were saved as \"?\":")); }
// In LANG_0138 to LANG_0141 the Japanese mnemonic sits in a trailing parenthesis and the English
// one on the first letter; the letters match.
QString Catalogue::LANG_0138() const { return pick(QStringLiteral("保存(&S)"), QStringLiteral("&Save")); }
QString Catalogue::LANG_0139() const { return pick(QStringLiteral("印刷(&P)"), QStringLiteral("&Print")); }
QString Catalogue::LANG_0140() const { return pick(QStringLiteral("閉じる(&C)"), QStringLiteral("&Close")); }
QString Catalogue::LANG_0141() const { return pick(QStringLiteral("更新(&U)"), QStringLiteral("&Update")); }
// LANG_0142 uses N in both languages. LANG_0143 uses V in Japanese and the v inside Previous in
// English.
QString Catalogue::LANG_0142() const { return pick(QStringLiteral("次のｳｨﾝﾄﾞｳ(&N)"), QStringLiteral("&Next window")); }
QString Catalogue::LANG_0143() const { return pick(QStringLiteral("前のｳｨﾝﾄﾞｳ(&V)"), QStringLiteral("Pre&vious window")); }
QString Catalogue::LANG_0144() const { return pick(QStringLiteral("時間軸を拡大"), QStringLiteral("Zoom into the time axis")); }
QString Catalogue::LANG_0145() const { return pick(QStringLiteral("時間軸を縮小"), QStringLiteral("Zoom out of the time axis")); }
QString Catalogue::LANG_0146() const { return pick(QStringLiteral("時間軸を左へ移動"), QStringLiteral("Move the time axis left")); }
QString Catalogue::LANG_0147() const { return pick(QStringLiteral("時間軸を右へ移動"), QStringLiteral("Move the time axis right")); }
QString Catalogue::LANG_0148() const { return pick(QStringLiteral("このｸﾞﾗﾌを閉じる"), QStringLiteral("Close this graph")); }
QString Catalogue::LANG_0149() const { return pick(QStringLiteral("値軸を拡大"), QStringLiteral("Zoom into the value axis")); }
QString Catalogue::LANG_0150() const { return pick(QStringLiteral("値軸を縮小"), QStringLiteral("Zoom out of the value axis")); }
QString Catalogue::LANG_0151() const { return pick(QStringLiteral("値軸を上へ移動"), QStringLiteral("Move the value axis up")); }
QString Catalogue::LANG_0152() const { return pick(QStringLiteral("値軸を下へ移動"), QStringLiteral("Move the value axis down")); }
QString Catalogue::LANG_0153() const { return pick(QStringLiteral("全てのﾃﾞｰﾀが入るように表示"), QStringLiteral("Show every point")); }
QString Catalogue::LANG_0154() const { return pick(QStringLiteral("ﾛｶﾞｰの状態を読み直す"), QStringLiteral("Read the logger again")); }
QString Catalogue::LANG_0155() const { return pick(QStringLiteral("設定ﾎﾞﾀﾝを表示"), QStringLiteral("Show the setting buttons")); }
QString Catalogue::LANG_0156() const { return pick(QStringLiteral("設定ﾎﾞﾀﾝを隠す"), QStringLiteral("Hide the setting buttons")); }
QString Catalogue::LANG_0157() const { return pick(QStringLiteral("ﾃﾞｰﾀ情報を隠す"), QStringLiteral("Hide the data information")); }
QString Catalogue::LANG_0158() const { return pick(QStringLiteral("ﾃﾞｰﾀ情報を表示"), QStringLiteral("Show the data information")); }
QString Catalogue::LANG_0159() const { return pick(QStringLiteral("このロガーは他のプログラムが使用中です"), QStringLiteral("Another program is using this logger")); }
QString Catalogue::LANG_0160() const { return pick(QStringLiteral("ロガーが見つかりません"), QStringLiteral("No logger is attached")); }
// The option names, --serial here and --force in LANG_0171, are written identically in both
// languages.
QString Catalogue::LANG_0161() const { return pick(QStringLiteral("複数のロガーが接続されています。--serial でシリアル番号を指定してください"), QStringLiteral("Several loggers are attached: choose one with --serial")); }
QString Catalogue::LANG_0162() const { return pick(QStringLiteral("指定したシリアル番号のロガーは接続されていません"), QStringLiteral("No logger with this serial number is attached")); }
QString Catalogue::LANG_0163() const { return pick(QStringLiteral("この記録間隔は設定できません。設定できる記録間隔は"), QStringLiteral("This interval cannot be set. The intervals that can be set are")); }
QString Catalogue::LANG_0164() const { return pick(QStringLiteral("警報値は次の範囲で設定してください"), QStringLiteral("Alarm limits must lie in this range")); }
QString Catalogue::LANG_0165() const { return pick(QStringLiteral("上限値は下限値より次の値以上大きくしてください"), QStringLiteral("The upper limit must be above the lower one by at least")); }
QString Catalogue::LANG_0166() const { return pick(QStringLiteral("このロガーにはこの警報はありません"), QStringLiteral("This logger has no such alarm")); }
QString Catalogue::LANG_0167() const { return pick(QStringLiteral("記録中または予約中のため設定できません。先に停止してください"), QStringLiteral("Not while the logger records or waits for a reserved start: stop it first")); }
// The limit of four characters is written into the text.
QString Catalogue::LANG_0168() const { return pick(QStringLiteral("認識名称は4文字までです"), QStringLiteral("A logger name has at most four characters")); }
QString Catalogue::LANG_0169() const { return pick(QStringLiteral("記録中ではありません"), QStringLiteral("The logger is not recording")); }
QString Catalogue::LANG_0170() const { return pick(QStringLiteral("予約はありません"), QStringLiteral("The logger holds no reservation")); }
QString Catalogue::LANG_0171() const { return pick(QStringLiteral("それでも開始するには --force を付けてください"), QStringLiteral("Add --force to start all the same")); }
QString Catalogue::LANG_0172() const { return pick(QStringLiteral("この記録間隔はリアルタイム測定では使えません"), QStringLiteral("This interval cannot be used for a real-time measurement")); }
QString Catalogue::LANG_0173() const { return pick(QStringLiteral("表示言語"), QStringLiteral("Language")); }
QString Catalogue::LANG_0174() const { return pick(QStringLiteral("自動（デスクトップの言語）"), QStringLiteral("Automatic (the desktop's language)")); }
QString Catalogue::LANG_0175() const { return pick(QStringLiteral("表示言語は次回の起動時に切り替わります"), QStringLiteral("The language changes when Tarvik Control starts again.")); }
// A filter text in which both forms keep the pattern in parentheses; only the English has a blank
// before it.
QString Catalogue::LANG_0176() const { return pick(QStringLiteral("CSV (UTF-8)(*.csv)"), QStringLiteral("CSV (UTF-8) (*.csv)")); }
// The mnemonic is R in Japanese and on Recent in English. LANG_0178 uses C in both languages.
QString Catalogue::LANG_0177() const { return pick(QStringLiteral("最近使ったファイル(&R)"), QStringLiteral("&Recent Files")); }
QString Catalogue::LANG_0178() const { return pick(QStringLiteral("一覧を消去(&C)"), QStringLiteral("&Clear List")); }
QString Catalogue::LANG_0179() const { return pick(QStringLiteral("ファイルが見つからないため、最近使ったファイルの一覧から削除しました"), QStringLiteral("The file no longer exists; it has been removed from the recent files.")); }
QString Catalogue::LANG_0186() const { return pick(QStringLiteral("コピー"), QStringLiteral("Copy")); }
QString Catalogue::LANG_0187() const { return pick(QStringLiteral("すべて選択"), QStringLiteral("Select all")); }
QString Catalogue::LANG_0188() const { return pick(QStringLiteral("現在値"), QStringLiteral("Present values")); }
QString Catalogue::LANG_0189() const { return pick(QStringLiteral("終了時の値"), QStringLiteral("Final values")); }
QString Catalogue::LANG_0196() const { return pick(QStringLiteral("エクスポート"), QStringLiteral("Export")); }
QString Catalogue::LANG_0197() const { return pick(QStringLiteral("PNG画像で保存…"), QStringLiteral("Save as PNG…")); }
QString Catalogue::LANG_0198() const { return pick(QStringLiteral("大きさを指定してPNG画像で保存…"), QStringLiteral("Save as PNG at a chosen size…")); }
QString Catalogue::LANG_0199() const { return pick(QStringLiteral("SVG画像で保存…"), QStringLiteral("Save as SVG…")); }
QString Catalogue::LANG_0200() const { return pick(QStringLiteral("画像としてコピー"), QStringLiteral("Copy as image")); }
// LANG_0201 and LANG_0202 are file filters like LANG_0016: no blank before the pattern in
// Japanese, one blank in English.
QString Catalogue::LANG_0201() const { return pick(QStringLiteral("PNG画像(*.png)"), QStringLiteral("PNG images (*.png)")); }
QString Catalogue::LANG_0202() const { return pick(QStringLiteral("SVG画像(*.svg)"), QStringLiteral("SVG images (*.svg)")); }
QString Catalogue::LANG_0203() const { return pick(QStringLiteral("グラフを画像で保存する"), QStringLiteral("Save the graphs as an image")); }
QString Catalogue::LANG_0204() const { return pick(QStringLiteral("画像を保存できませんでした"), QStringLiteral("The image could not be saved.")); }
QString Catalogue::LANG_0205() const { return pick(QStringLiteral("画像の大きさ"), QStringLiteral("Image size")); }
QString Catalogue::LANG_0206() const { return pick(QStringLiteral("幅"), QStringLiteral("Width")); }
QString Catalogue::LANG_0207() const { return pick(QStringLiteral("高さ"), QStringLiteral("Height")); }
QString Catalogue::LANG_0208() const { return pick(QStringLiteral("表示中のグラフを画像で保存またはコピー"), QStringLiteral("Save or copy the graphs shown as an image")); }
// The marker letters A and B are ASCII in both languages, matching LANG_0221 and LANG_0222.
QString Catalogue::LANG_0211() const { return pick(QStringLiteral("マーカーAをここに置く"), QStringLiteral("Place marker A here")); }
QString Catalogue::LANG_0212() const { return pick(QStringLiteral("マーカーBをここに置く"), QStringLiteral("Place marker B here")); }
QString Catalogue::LANG_0213() const { return pick(QStringLiteral("マーカーを消去"), QStringLiteral("Clear markers")); }
// LANG_0214 and LANG_0215 keep the key names Ctrl and Shift in ASCII in both languages.
QString Catalogue::LANG_0214() const { return pick(QStringLiteral("Ctrl+クリック"), QStringLiteral("Ctrl+Click")); }
QString Catalogue::LANG_0215() const { return pick(QStringLiteral("Ctrl+Shift+クリック"), QStringLiteral("Ctrl+Shift+Click")); }
QString Catalogue::LANG_0216() const { return pick(QStringLiteral("前の表示範囲に戻る"), QStringLiteral("Back to the previous range")); }
QString Catalogue::LANG_0217() const { return pick(QStringLiteral("次の表示範囲に進む"), QStringLiteral("Forward to the next range")); }
// Has a %1 marker in both languages; only the English puts a blank before the unit.
QString Catalogue::LANG_0218() const { return pick(QStringLiteral("%1日"), QStringLiteral("%1 d")); }
QString Catalogue::LANG_0219() const { return pick(QStringLiteral("チャンネル"), QStringLiteral("Channel")); }
// The minus in B−A is the Unicode minus sign, not an ASCII hyphen, in both languages.
QString Catalogue::LANG_0220() const { return pick(QStringLiteral("差 (B−A)"), QStringLiteral("Δ (B−A)")); }
QString Catalogue::LANG_0221() const { return pick(QStringLiteral("マーカーA"), QStringLiteral("Marker A")); }
QString Catalogue::LANG_0222() const { return pick(QStringLiteral("マーカーB"), QStringLiteral("Marker B")); }
// Has a %1 marker in both languages; the English writes the time difference as Δt.
QString Catalogue::LANG_0223() const { return pick(QStringLiteral("時間差 %1"), QStringLiteral("Δt %1")); }
QString Catalogue::LANG_0224() const { return pick(QStringLiteral("Ctrl+クリックでマーカーA、Ctrl+Shift+クリックでマーカーBを置きます。右クリックのメニューからも置けます。"), QStringLiteral("Ctrl+Click places marker A, Ctrl+Shift+Click marker B; the right-click menu places them too.")); }
// The English is a table heading, not a translation word for word.
QString Catalogue::LANG_0225() const { return pick(QStringLiteral("項目"), QStringLiteral("Figure")); }
QString Catalogue::LANG_0226() const { return pick(QStringLiteral("最初の時刻"), QStringLiteral("First time")); }
QString Catalogue::LANG_0227() const { return pick(QStringLiteral("最後の時刻"), QStringLiteral("Last time")); }
// LANG_0228 and LANG_0230 share their English with LANG_0002 and LANG_0001, minus the three
// leading blanks, but their Japanese differs from those.
QString Catalogue::LANG_0228() const { return pick(QStringLiteral("最低値"), QStringLiteral("Lowest")); }
QString Catalogue::LANG_0229() const { return pick(QStringLiteral("最低値の時刻"), QStringLiteral("Time of lowest")); }
QString Catalogue::LANG_0230() const { return pick(QStringLiteral("最高値"), QStringLiteral("Highest")); }
QString Catalogue::LANG_0231() const { return pick(QStringLiteral("最高値の時刻"), QStringLiteral("Time of highest")); }
QString Catalogue::LANG_0232() const { return pick(QStringLiteral("平均値"), QStringLiteral("Mean")); }
QString Catalogue::LANG_0233() const { return pick(QStringLiteral("標準偏差"), QStringLiteral("Standard deviation")); }
QString Catalogue::LANG_0234() const { return pick(QStringLiteral("上限値"), QStringLiteral("Upper limit")); }
QString Catalogue::LANG_0235() const { return pick(QStringLiteral("下限値"), QStringLiteral("Lower limit")); }
// LANG_0236 to LANG_0241 open with %1 in both languages. The English follows it with a colon and
// the Japanese with a blank.
QString Catalogue::LANG_0236() const { return pick(QStringLiteral("%1 逸脱時間"), QStringLiteral("%1: time beyond")); }
QString Catalogue::LANG_0237() const { return pick(QStringLiteral("%1 逸脱回数"), QStringLiteral("%1: excursions")); }
QString Catalogue::LANG_0238() const { return pick(QStringLiteral("%1 最長逸脱の開始"), QStringLiteral("%1: longest excursion, start")); }
QString Catalogue::LANG_0239() const { return pick(QStringLiteral("%1 最長逸脱の終了"), QStringLiteral("%1: longest excursion, end")); }
QString Catalogue::LANG_0240() const { return pick(QStringLiteral("%1 最長逸脱の時間"), QStringLiteral("%1: longest excursion, duration")); }
QString Catalogue::LANG_0241() const { return pick(QStringLiteral("%1 最長逸脱の極値"), QStringLiteral("%1: longest excursion, extreme")); }
// In the Japanese, the abbreviation MKT sits in ASCII parentheses with no blank before them.
QString Catalogue::LANG_0242() const { return pick(QStringLiteral("平均運動温度(MKT)"), QStringLiteral("Mean kinetic temperature (MKT)")); }
// The same in both languages. LANG_0266 is this text with a trailing colon.
QString Catalogue::LANG_0243() const { return pick(QStringLiteral("ΔH/R [K]"), QStringLiteral("ΔH/R [K]")); }
// The bracketed unit is seconds in both languages.
QString Catalogue::LANG_0244() const { return pick(QStringLiteral("記録間隔[秒]"), QStringLiteral("Recorded interval [s]")); }
QString Catalogue::LANG_0245() const { return pick(QStringLiteral("重ね合わせ"), QStringLiteral("Overlay")); }
QString Catalogue::LANG_0246() const { return pick(QStringLiteral("他のデータと重ね合わせる..."), QStringLiteral("Overlay with other data...")); }
QString Catalogue::LANG_0247() const { return pick(QStringLiteral("量"), QStringLiteral("Quantity")); }
QString Catalogue::LANG_0248() const { return pick(QStringLiteral("揃え方"), QStringLiteral("Alignment")); }
QString Catalogue::LANG_0249() const { return pick(QStringLiteral("時刻で揃える"), QStringLiteral("By clock time")); }
QString Catalogue::LANG_0250() const { return pick(QStringLiteral("開始で揃える"), QStringLiteral("By start")); }
QString Catalogue::LANG_0251() const { return pick(QStringLiteral("重ねるチャンネル"), QStringLiteral("Channels to draw")); }
QString Catalogue::LANG_0252() const { return pick(QStringLiteral("開いているデータウィンドウがありません"), QStringLiteral("No data window is open.")); }
QString Catalogue::LANG_0253() const { return pick(QStringLiteral("経過時間"), QStringLiteral("Elapsed time")); }
// LANG_0254 and LANG_0255 put an ASCII colon and a blank before %1 in both languages.
QString Catalogue::LANG_0254() const { return pick(QStringLiteral("量: %1"), QStringLiteral("Quantity: %1")); }
QString Catalogue::LANG_0255() const { return pick(QStringLiteral("揃え方: %1"), QStringLiteral("Alignment: %1")); }
QString Catalogue::LANG_0256() const { return pick(QStringLiteral("除外した点数"), QStringLiteral("Points left out")); }
QString Catalogue::LANG_0265() const { return pick(QStringLiteral("集計"), QStringLiteral("Summary")); }
QString Catalogue::LANG_0266() const { return pick(QStringLiteral("ΔH/R [K]:"), QStringLiteral("ΔH/R [K]:")); }
// Ends with three ASCII dots, as LANG_0246 does. LANG_0197 to LANG_0199 use the single ellipsis
// character instead.
QString Catalogue::LANG_0267() const { return pick(QStringLiteral("CSVで保存..."), QStringLiteral("Save as CSV...")); }
QString Catalogue::LANG_0268() const { return pick(QStringLiteral("ロガーの警報値に戻す"), QStringLiteral("Use the logger's alarm limits")); }
QString Catalogue::LANG_0269() const { return pick(QStringLiteral("集計を印刷する"), QStringLiteral("Print the summary")); }
QString Catalogue::LANG_0270() const { return pick(QStringLiteral("平均運動温度 (マーカー間)"), QStringLiteral("MKT between markers")); }
QString Catalogue::LANG_0271() const { return pick(QStringLiteral("上限値・下限値の欄に値を入力すると、その値で逸脱を数えます。空欄は制限なしです。"), QStringLiteral("Type a value into an upper or lower limit cell to count excursions against it; an empty cell is no limit.")); }
// The two numbers agree through the gas constant: 10000 K × 8.3144 J/(mol·K) = 83144 J/mol =
// 83.144 kJ/mol.
QString Catalogue::LANG_0272() const { return pick(QStringLiteral("平均運動温度の活性化エネルギー ΔH を気体定数 R で割った値です。既定値 10000 K は 83.144 kJ/mol にあたります。"), QStringLiteral("The activation energy ΔH divided by the gas constant R for the mean kinetic temperature; the default 10000 K is 83.144 kJ/mol.")); }
// Starts with an underscore in both languages, so it can be appended straight after another name.
QString Catalogue::LANG_0273() const { return pick(QStringLiteral("_集計"), QStringLiteral("_summary")); }
// The Japanese begins with a blank before the quoted %1; the English has none.
QString Catalogue::LANG_0401() const { return pick(QStringLiteral(" '%1' のデータを保存しますか？"), QStringLiteral("Save the data of '%1'?")); }
QString Catalogue::LANG_0400() const { return pick(QStringLiteral("このプログラムはフリーソフトウェアです。GNU 一般公衆利用許諾書 バージョン3 またはそれ以降のバージョンの条件で再配布・改変できます。保証は一切ありません。"), QStringLiteral("This program is free software under the GNU General Public License, version 3 or later. It comes with no warranty.")); }
QString Catalogue::LANG_After() const { return pick(QStringLiteral("変換後"), QStringLiteral("Converted")); }
QString Catalogue::LANG_Before() const { return pick(QStringLiteral("変換前"), QStringLiteral("Measured")); }
// The Japanese is written in half-width katakana.
QString Catalogue::LANG_Cancel() const { return pick(QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("Cancel")); }
QString Catalogue::LANG_ConvertData() const { return pick(QStringLiteral("現在の設定でデータ変換しますか？"), QStringLiteral("Convert the data with the current settings?")); }
QString Catalogue::LANG_ConvertData_D() const { return pick(QStringLiteral("変換する"), QStringLiteral("Convert")); }
QString Catalogue::LANG_ConvertData_T() const { return pick(QStringLiteral("データ変換"), QStringLiteral("Data conversion")); }
QString Catalogue::LANG_Converted() const { return pick(QStringLiteral("変更済み"), QStringLiteral("Converted")); }
QString Catalogue::LANG_ConvertedData() const { return pick(QStringLiteral("変換後のデータ"), QStringLiteral("The converted data")); }
QString Catalogue::LANG_ConvertedDataNotSaved() const { return pick(QStringLiteral("変換後のデータは保存されません。"), QStringLiteral("The converted data will not be saved.")); }
// LANG_Max and LANG_Min share their Japanese with LANG_0234 and LANG_0235 but not their English.
QString Catalogue::LANG_Max() const { return pick(QStringLiteral("上限値"), QStringLiteral("Upper value")); }
QString Catalogue::LANG_Min() const { return pick(QStringLiteral("下限値"), QStringLiteral("Lower value")); }
QString Catalogue::LANG_Name() const { return pick(QStringLiteral("名称"), QStringLiteral("Name")); }
// The same in both languages.
QString Catalogue::LANG_OK() const { return pick(QStringLiteral("OK"), QStringLiteral("OK")); }
QString Catalogue::LANG_OriginalData() const { return pick(QStringLiteral("変換前のデータ"), QStringLiteral("The measured data")); }
QString Catalogue::LANG_OriginalDataNotSaved() const { return pick(QStringLiteral("変換前のデータは保存されません。"), QStringLiteral("The measured data will not be saved.")); }
QString Catalogue::LANG_SaveDataQ() const { return pick(QStringLiteral("保存しますか？"), QStringLiteral("Save it?")); }
QString Catalogue::LANG_SelectSaveData() const { return pick(QStringLiteral("保存データ選択"), QStringLiteral("Choose the data to save")); }
QString Catalogue::LANG_Unit() const { return pick(QStringLiteral("単位"), QStringLiteral("Unit")); }
// clang-format on

const std::vector<Catalogue::Entry>& Catalogue::entries() {
    // Built once, on the first call. Each row pairs a text's name with its member function, and
    // nothing checks that the two agree. A new text therefore needs both a method above and a row
    // here, with the name spelt exactly as the method.
    static const std::vector<Entry> all = {
        {"appNameTarvikControl", &Catalogue::appNameTarvikControl},
        {"companyNameKtw", &Catalogue::companyNameKtw},
        {"languageName", &Catalogue::languageName},
        {"productNameTarvik", &Catalogue::productNameTarvik},
        {"INFOMATION_ALARM", &Catalogue::INFOMATION_ALARM},
        {"INFOMATION_ALARM_LOWER_BOUND", &Catalogue::INFOMATION_ALARM_LOWER_BOUND},
        {"INFOMATION_ALARM_UPPER_BOUND", &Catalogue::INFOMATION_ALARM_UPPER_BOUND},
        {"INFOMATION_CLOCK", &Catalogue::INFOMATION_CLOCK},
        {"INFOMATION_LOOP", &Catalogue::INFOMATION_LOOP},
        {"INFOMATION_LOWER_BOUND", &Catalogue::INFOMATION_LOWER_BOUND},
        {"INFOMATION_NAME", &Catalogue::INFOMATION_NAME},
        {"INFOMATION_RECOGNITION_NAME", &Catalogue::INFOMATION_RECOGNITION_NAME},
        {"INFOMATION_REC_END_DATE", &Catalogue::INFOMATION_REC_END_DATE},
        {"INFOMATION_REC_HEAD_DATE", &Catalogue::INFOMATION_REC_HEAD_DATE},
        {"INFOMATION_REC_INTERVAL", &Catalogue::INFOMATION_REC_INTERVAL},
        {"INFOMATION_REC_MODE_NOW_SETTING", &Catalogue::INFOMATION_REC_MODE_NOW_SETTING},
        {"INFOMATION_REC_POINT", &Catalogue::INFOMATION_REC_POINT},
        {"INFOMATION_REC_START_DATE", &Catalogue::INFOMATION_REC_START_DATE},
        {"INFOMATION_RESERVATION_INTERVAL", &Catalogue::INFOMATION_RESERVATION_INTERVAL},
        {"INFOMATION_RESERVATION_START_DATE", &Catalogue::INFOMATION_RESERVATION_START_DATE},
        {"INFOMATION_RESERVE", &Catalogue::INFOMATION_RESERVE},
        {"INFOMATION_STATE_OF_OPERATION", &Catalogue::INFOMATION_STATE_OF_OPERATION},
        {"INFOMATION_UPPER_BOUND", &Catalogue::INFOMATION_UPPER_BOUND},
        {"INFOMATION_VERSION", &Catalogue::INFOMATION_VERSION},
        {"INFOMATION_VOLTAGE_OF_BATTERY", &Catalogue::INFOMATION_VOLTAGE_OF_BATTERY},
        {"Lang_ABNORMALITY_NONE", &Catalogue::Lang_ABNORMALITY_NONE},
        {"Lang_CURRENT_MILLIAMPERE_NAME", &Catalogue::Lang_CURRENT_MILLIAMPERE_NAME},
        {"Lang_CURRENT_MILLIAMPERE_UNIT", &Catalogue::Lang_CURRENT_MILLIAMPERE_UNIT},
        {"Lang_DEW_POINT_NAME", &Catalogue::Lang_DEW_POINT_NAME},
        {"Lang_DOWNLOADED", &Catalogue::Lang_DOWNLOADED},
        {"Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE",
         &Catalogue::Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE},
        {"Lang_Empty_", &Catalogue::Lang_Empty_},
        {"Lang_HUMI_NAME", &Catalogue::Lang_HUMI_NAME},
        {"Lang_HUMI_UNIT", &Catalogue::Lang_HUMI_UNIT},
        {"Lang_LOOP", &Catalogue::Lang_LOOP},
        {"Lang_MINUTE", &Catalogue::Lang_MINUTE},
        {"Lang_NORMALITY", &Catalogue::Lang_NORMALITY},
        {"Lang_NO_RESERVING", &Catalogue::Lang_NO_RESERVING},
        {"Lang_OFF", &Catalogue::Lang_OFF},
        {"Lang_ON", &Catalogue::Lang_ON},
        {"Lang_ONE_TIME", &Catalogue::Lang_ONE_TIME},
        {"Lang_POINT", &Catalogue::Lang_POINT},
        {"Lang_RECODING", &Catalogue::Lang_RECODING},
        {"Lang_REC_DATE_NAME", &Catalogue::Lang_REC_DATE_NAME},
        {"Lang_REC_NUMBER_NAME", &Catalogue::Lang_REC_NUMBER_NAME},
        {"Lang_REC_STOP", &Catalogue::Lang_REC_STOP},
        {"Lang_REMARKS_NAME", &Catalogue::Lang_REMARKS_NAME},
        {"Lang_RESERVING", &Catalogue::Lang_RESERVING},
        {"Lang_SECOND", &Catalogue::Lang_SECOND},
        {"Lang_TEMP_C_UNIT", &Catalogue::Lang_TEMP_C_UNIT},
        {"Lang_TEMP_F_UNIT", &Catalogue::Lang_TEMP_F_UNIT},
        {"Lang_TEMP_NAME", &Catalogue::Lang_TEMP_NAME},
        {"Lang_TEMP_STOP", &Catalogue::Lang_TEMP_STOP},
        {"Lang_TYPE_FILE", &Catalogue::Lang_TYPE_FILE},
        {"Lang_TYPE_LOG", &Catalogue::Lang_TYPE_LOG},
        {"Lang_TYPE_REALTIME", &Catalogue::Lang_TYPE_REALTIME},
        {"Lang_UNDOWNLOAD", &Catalogue::Lang_UNDOWNLOAD},
        {"Lang_VOLTAGE_DECREASE", &Catalogue::Lang_VOLTAGE_DECREASE},
        {"Lang_VOLTAGE_VOLT_NAME", &Catalogue::Lang_VOLTAGE_VOLT_NAME},
        {"Lang_VOLTAGE_VOLT_UNIT", &Catalogue::Lang_VOLTAGE_VOLT_UNIT},
        {"Lang_ms", &Catalogue::Lang_ms},
        {"LANG_0001", &Catalogue::LANG_0001},
        {"LANG_0002", &Catalogue::LANG_0002},
        {"LANG_0003", &Catalogue::LANG_0003},
        {"LANG_0004", &Catalogue::LANG_0004},
        {"LANG_0006", &Catalogue::LANG_0006},
        {"LANG_0007", &Catalogue::LANG_0007},
        {"LANG_0008", &Catalogue::LANG_0008},
        {"LANG_0009", &Catalogue::LANG_0009},
        {"LANG_0010", &Catalogue::LANG_0010},
        {"LANG_0011", &Catalogue::LANG_0011},
        {"LANG_0012", &Catalogue::LANG_0012},
        {"LANG_0014", &Catalogue::LANG_0014},
        {"LANG_0015", &Catalogue::LANG_0015},
        {"LANG_0016", &Catalogue::LANG_0016},
        {"LANG_0017", &Catalogue::LANG_0017},
        {"LANG_0018", &Catalogue::LANG_0018},
        {"LANG_0019", &Catalogue::LANG_0019},
        {"LANG_0020", &Catalogue::LANG_0020},
        {"LANG_0021", &Catalogue::LANG_0021},
        {"LANG_0023", &Catalogue::LANG_0023},
        {"LANG_0024", &Catalogue::LANG_0024},
        {"LANG_0025", &Catalogue::LANG_0025},
        {"LANG_0026", &Catalogue::LANG_0026},
        {"LANG_0027", &Catalogue::LANG_0027},
        {"LANG_0028", &Catalogue::LANG_0028},
        {"LANG_0029", &Catalogue::LANG_0029},
        {"LANG_0030", &Catalogue::LANG_0030},
        {"LANG_0031", &Catalogue::LANG_0031},
        {"LANG_0032", &Catalogue::LANG_0032},
        {"LANG_0033", &Catalogue::LANG_0033},
        {"LANG_0034", &Catalogue::LANG_0034},
        {"LANG_0035", &Catalogue::LANG_0035},
        {"LANG_0036", &Catalogue::LANG_0036},
        {"LANG_0037", &Catalogue::LANG_0037},
        {"LANG_0040", &Catalogue::LANG_0040},
        {"LANG_0041", &Catalogue::LANG_0041},
        {"LANG_0042", &Catalogue::LANG_0042},
        {"LANG_0043", &Catalogue::LANG_0043},
        {"LANG_0044", &Catalogue::LANG_0044},
        {"LANG_0045", &Catalogue::LANG_0045},
        {"LANG_0046", &Catalogue::LANG_0046},
        {"LANG_0047", &Catalogue::LANG_0047},
        {"LANG_0048", &Catalogue::LANG_0048},
        {"LANG_0049", &Catalogue::LANG_0049},
        {"LANG_0050", &Catalogue::LANG_0050},
        {"LANG_0051", &Catalogue::LANG_0051},
        {"LANG_0052", &Catalogue::LANG_0052},
        {"LANG_0053", &Catalogue::LANG_0053},
        {"LANG_0054", &Catalogue::LANG_0054},
        {"LANG_0055", &Catalogue::LANG_0055},
        {"LANG_0056", &Catalogue::LANG_0056},
        {"LANG_0057", &Catalogue::LANG_0057},
        {"LANG_0058", &Catalogue::LANG_0058},
        {"LANG_0059", &Catalogue::LANG_0059},
        {"LANG_0060", &Catalogue::LANG_0060},
        {"LANG_0061", &Catalogue::LANG_0061},
        {"LANG_0062", &Catalogue::LANG_0062},
        {"LANG_0064", &Catalogue::LANG_0064},
        {"LANG_0065", &Catalogue::LANG_0065},
        {"LANG_0066", &Catalogue::LANG_0066},
        {"LANG_0067", &Catalogue::LANG_0067},
        {"LANG_0069", &Catalogue::LANG_0069},
        {"LANG_0070", &Catalogue::LANG_0070},
        {"LANG_0071", &Catalogue::LANG_0071},
        {"LANG_0072", &Catalogue::LANG_0072},
        {"LANG_0073", &Catalogue::LANG_0073},
        {"LANG_0074", &Catalogue::LANG_0074},
        {"LANG_0075", &Catalogue::LANG_0075},
        {"LANG_0076", &Catalogue::LANG_0076},
        {"LANG_0077", &Catalogue::LANG_0077},
        {"LANG_0078", &Catalogue::LANG_0078},
        {"LANG_0079", &Catalogue::LANG_0079},
        {"LANG_0080", &Catalogue::LANG_0080},
        {"LANG_0081", &Catalogue::LANG_0081},
        {"LANG_0082", &Catalogue::LANG_0082},
        {"LANG_0083", &Catalogue::LANG_0083},
        {"LANG_0084", &Catalogue::LANG_0084},
        {"LANG_0085", &Catalogue::LANG_0085},
        {"LANG_0086", &Catalogue::LANG_0086},
        {"LANG_0087", &Catalogue::LANG_0087},
        {"LANG_0088", &Catalogue::LANG_0088},
        {"LANG_0090", &Catalogue::LANG_0090},
        {"LANG_0091", &Catalogue::LANG_0091},
        {"LANG_0092", &Catalogue::LANG_0092},
        {"LANG_0093", &Catalogue::LANG_0093},
        {"LANG_0094", &Catalogue::LANG_0094},
        {"LANG_0095", &Catalogue::LANG_0095},
        {"LANG_0097", &Catalogue::LANG_0097},
        {"LANG_0098", &Catalogue::LANG_0098},
        {"LANG_0099", &Catalogue::LANG_0099},
        {"LANG_0100", &Catalogue::LANG_0100},
        {"LANG_0101", &Catalogue::LANG_0101},
        {"LANG_0102", &Catalogue::LANG_0102},
        {"LANG_0103", &Catalogue::LANG_0103},
        {"LANG_0105", &Catalogue::LANG_0105},
        {"LANG_0107", &Catalogue::LANG_0107},
        {"LANG_0108", &Catalogue::LANG_0108},
        {"LANG_0109", &Catalogue::LANG_0109},
        {"LANG_0110", &Catalogue::LANG_0110},
        {"LANG_0111", &Catalogue::LANG_0111},
        {"LANG_0112", &Catalogue::LANG_0112},
        {"LANG_0113", &Catalogue::LANG_0113},
        {"LANG_0114", &Catalogue::LANG_0114},
        {"LANG_0115", &Catalogue::LANG_0115},
        {"LANG_0116", &Catalogue::LANG_0116},
        {"LANG_0117", &Catalogue::LANG_0117},
        {"LANG_0118", &Catalogue::LANG_0118},
        {"LANG_0119", &Catalogue::LANG_0119},
        {"LANG_0120", &Catalogue::LANG_0120},
        {"LANG_0121", &Catalogue::LANG_0121},
        {"LANG_0123", &Catalogue::LANG_0123},
        {"LANG_0124", &Catalogue::LANG_0124},
        {"LANG_0125", &Catalogue::LANG_0125},
        {"LANG_0126", &Catalogue::LANG_0126},
        {"LANG_0127", &Catalogue::LANG_0127},
        {"LANG_0128", &Catalogue::LANG_0128},
        {"LANG_0129", &Catalogue::LANG_0129},
        {"LANG_0130", &Catalogue::LANG_0130},
        {"LANG_0131", &Catalogue::LANG_0131},
        {"LANG_0132", &Catalogue::LANG_0132},
        {"LANG_0133", &Catalogue::LANG_0133},
        {"LANG_0134", &Catalogue::LANG_0134},
        {"LANG_0135", &Catalogue::LANG_0135},
        {"LANG_0136", &Catalogue::LANG_0136},
        {"LANG_0137", &Catalogue::LANG_0137},
        {"LANG_0138", &Catalogue::LANG_0138},
        {"LANG_0139", &Catalogue::LANG_0139},
        {"LANG_0140", &Catalogue::LANG_0140},
        {"LANG_0141", &Catalogue::LANG_0141},
        {"LANG_0142", &Catalogue::LANG_0142},
        {"LANG_0143", &Catalogue::LANG_0143},
        {"LANG_0144", &Catalogue::LANG_0144},
        {"LANG_0145", &Catalogue::LANG_0145},
        {"LANG_0146", &Catalogue::LANG_0146},
        {"LANG_0147", &Catalogue::LANG_0147},
        {"LANG_0148", &Catalogue::LANG_0148},
        {"LANG_0149", &Catalogue::LANG_0149},
        {"LANG_0150", &Catalogue::LANG_0150},
        {"LANG_0151", &Catalogue::LANG_0151},
        {"LANG_0152", &Catalogue::LANG_0152},
        {"LANG_0153", &Catalogue::LANG_0153},
        {"LANG_0154", &Catalogue::LANG_0154},
        {"LANG_0155", &Catalogue::LANG_0155},
        {"LANG_0156", &Catalogue::LANG_0156},
        {"LANG_0157", &Catalogue::LANG_0157},
        {"LANG_0158", &Catalogue::LANG_0158},
        {"LANG_0159", &Catalogue::LANG_0159},
        {"LANG_0160", &Catalogue::LANG_0160},
        {"LANG_0161", &Catalogue::LANG_0161},
        {"LANG_0162", &Catalogue::LANG_0162},
        {"LANG_0163", &Catalogue::LANG_0163},
        {"LANG_0164", &Catalogue::LANG_0164},
        {"LANG_0165", &Catalogue::LANG_0165},
        {"LANG_0166", &Catalogue::LANG_0166},
        {"LANG_0167", &Catalogue::LANG_0167},
        {"LANG_0168", &Catalogue::LANG_0168},
        {"LANG_0169", &Catalogue::LANG_0169},
        {"LANG_0170", &Catalogue::LANG_0170},
        {"LANG_0171", &Catalogue::LANG_0171},
        {"LANG_0172", &Catalogue::LANG_0172},
        {"LANG_0173", &Catalogue::LANG_0173},
        {"LANG_0174", &Catalogue::LANG_0174},
        {"LANG_0175", &Catalogue::LANG_0175},
        {"LANG_0176", &Catalogue::LANG_0176},
        {"LANG_0177", &Catalogue::LANG_0177},
        {"LANG_0178", &Catalogue::LANG_0178},
        {"LANG_0179", &Catalogue::LANG_0179},
        {"LANG_0186", &Catalogue::LANG_0186},
        {"LANG_0187", &Catalogue::LANG_0187},
        {"LANG_0188", &Catalogue::LANG_0188},
        {"LANG_0189", &Catalogue::LANG_0189},
        {"LANG_0196", &Catalogue::LANG_0196},
        {"LANG_0197", &Catalogue::LANG_0197},
        {"LANG_0198", &Catalogue::LANG_0198},
        {"LANG_0199", &Catalogue::LANG_0199},
        {"LANG_0200", &Catalogue::LANG_0200},
        {"LANG_0201", &Catalogue::LANG_0201},
        {"LANG_0202", &Catalogue::LANG_0202},
        {"LANG_0203", &Catalogue::LANG_0203},
        {"LANG_0204", &Catalogue::LANG_0204},
        {"LANG_0205", &Catalogue::LANG_0205},
        {"LANG_0206", &Catalogue::LANG_0206},
        {"LANG_0207", &Catalogue::LANG_0207},
        {"LANG_0208", &Catalogue::LANG_0208},
        {"LANG_0211", &Catalogue::LANG_0211},
        {"LANG_0212", &Catalogue::LANG_0212},
        {"LANG_0213", &Catalogue::LANG_0213},
        {"LANG_0214", &Catalogue::LANG_0214},
        {"LANG_0215", &Catalogue::LANG_0215},
        {"LANG_0216", &Catalogue::LANG_0216},
        {"LANG_0217", &Catalogue::LANG_0217},
        {"LANG_0218", &Catalogue::LANG_0218},
        {"LANG_0219", &Catalogue::LANG_0219},
        {"LANG_0220", &Catalogue::LANG_0220},
        {"LANG_0221", &Catalogue::LANG_0221},
        {"LANG_0222", &Catalogue::LANG_0222},
        {"LANG_0223", &Catalogue::LANG_0223},
        {"LANG_0224", &Catalogue::LANG_0224},
        {"LANG_0225", &Catalogue::LANG_0225},
        {"LANG_0226", &Catalogue::LANG_0226},
        {"LANG_0227", &Catalogue::LANG_0227},
        {"LANG_0228", &Catalogue::LANG_0228},
        {"LANG_0229", &Catalogue::LANG_0229},
        {"LANG_0230", &Catalogue::LANG_0230},
        {"LANG_0231", &Catalogue::LANG_0231},
        {"LANG_0232", &Catalogue::LANG_0232},
        {"LANG_0233", &Catalogue::LANG_0233},
        {"LANG_0234", &Catalogue::LANG_0234},
        {"LANG_0235", &Catalogue::LANG_0235},
        {"LANG_0236", &Catalogue::LANG_0236},
        {"LANG_0237", &Catalogue::LANG_0237},
        {"LANG_0238", &Catalogue::LANG_0238},
        {"LANG_0239", &Catalogue::LANG_0239},
        {"LANG_0240", &Catalogue::LANG_0240},
        {"LANG_0241", &Catalogue::LANG_0241},
        {"LANG_0242", &Catalogue::LANG_0242},
        {"LANG_0243", &Catalogue::LANG_0243},
        {"LANG_0244", &Catalogue::LANG_0244},
        {"LANG_0245", &Catalogue::LANG_0245},
        {"LANG_0246", &Catalogue::LANG_0246},
        {"LANG_0247", &Catalogue::LANG_0247},
        {"LANG_0248", &Catalogue::LANG_0248},
        {"LANG_0249", &Catalogue::LANG_0249},
        {"LANG_0250", &Catalogue::LANG_0250},
        {"LANG_0251", &Catalogue::LANG_0251},
        {"LANG_0252", &Catalogue::LANG_0252},
        {"LANG_0253", &Catalogue::LANG_0253},
        {"LANG_0254", &Catalogue::LANG_0254},
        {"LANG_0255", &Catalogue::LANG_0255},
        {"LANG_0256", &Catalogue::LANG_0256},
        {"LANG_0265", &Catalogue::LANG_0265},
        {"LANG_0266", &Catalogue::LANG_0266},
        {"LANG_0267", &Catalogue::LANG_0267},
        {"LANG_0268", &Catalogue::LANG_0268},
        {"LANG_0269", &Catalogue::LANG_0269},
        {"LANG_0270", &Catalogue::LANG_0270},
        {"LANG_0271", &Catalogue::LANG_0271},
        {"LANG_0272", &Catalogue::LANG_0272},
        {"LANG_0273", &Catalogue::LANG_0273},
        {"LANG_0400", &Catalogue::LANG_0400},
        {"LANG_0401", &Catalogue::LANG_0401},
        {"LANG_After", &Catalogue::LANG_After},
        {"LANG_Before", &Catalogue::LANG_Before},
        {"LANG_Cancel", &Catalogue::LANG_Cancel},
        {"LANG_ConvertData", &Catalogue::LANG_ConvertData},
        {"LANG_ConvertData_D", &Catalogue::LANG_ConvertData_D},
        {"LANG_ConvertData_T", &Catalogue::LANG_ConvertData_T},
        {"LANG_Converted", &Catalogue::LANG_Converted},
        {"LANG_ConvertedData", &Catalogue::LANG_ConvertedData},
        {"LANG_ConvertedDataNotSaved", &Catalogue::LANG_ConvertedDataNotSaved},
        {"LANG_Max", &Catalogue::LANG_Max},
        {"LANG_Min", &Catalogue::LANG_Min},
        {"LANG_Name", &Catalogue::LANG_Name},
        {"LANG_OK", &Catalogue::LANG_OK},
        {"LANG_OriginalData", &Catalogue::LANG_OriginalData},
        {"LANG_OriginalDataNotSaved", &Catalogue::LANG_OriginalDataNotSaved},
        {"LANG_SaveDataQ", &Catalogue::LANG_SaveDataQ},
        {"LANG_SelectSaveData", &Catalogue::LANG_SelectSaveData},
        {"LANG_Unit", &Catalogue::LANG_Unit},
    };
    // The vector lives until exit. A row's member pointer can be applied to either Catalogue
    // instance to read that text in that instance's language.
    return all;
}
