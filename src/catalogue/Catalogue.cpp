#include "catalogue/Catalogue.h"

// Texts are used exactly as listed: full-width and half-width forms and blanks
// matter, because they are also written into files and compared.

const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

// One text a line, so that the catalogue reads as a table.
// clang-format off
QString Catalogue::appNameTarvikControl() const { return QStringLiteral("Tarvik Control"); }
QString Catalogue::companyNameKtw() const { return QStringLiteral("ケストウェル計器　株式会社"); }
QString Catalogue::languageName() const { return QStringLiteral("Japanese"); }
QString Catalogue::productNameTarvik() const { return QStringLiteral("Tarvik"); }
QString Catalogue::INFOMATION_ALARM() const { return QStringLiteral("アラーム"); }
QString Catalogue::INFOMATION_ALARM_LOWER_BOUND() const { return QStringLiteral("アラーム下限温度"); }
QString Catalogue::INFOMATION_ALARM_UPPER_BOUND() const { return QStringLiteral("アラーム上限温度"); }
QString Catalogue::INFOMATION_CLOCK() const { return QStringLiteral("時計"); }
QString Catalogue::INFOMATION_LOOP() const { return QStringLiteral("ループ回数"); }
QString Catalogue::INFOMATION_LOWER_BOUND() const { return QStringLiteral("下限温度"); }
QString Catalogue::INFOMATION_NAME() const { return QStringLiteral("機種名"); }
QString Catalogue::INFOMATION_RECOGNITION_NAME() const { return QStringLiteral("認識名称"); }
QString Catalogue::INFOMATION_REC_END_DATE() const { return QStringLiteral("最終記録日時"); }
QString Catalogue::INFOMATION_REC_HEAD_DATE() const { return QStringLiteral("先頭記録日時"); }
QString Catalogue::INFOMATION_REC_INTERVAL() const { return QStringLiteral("記録間隔"); }
QString Catalogue::INFOMATION_REC_MODE_NOW_SETTING() const { return QStringLiteral("記録モード"); }
QString Catalogue::INFOMATION_REC_POINT() const { return QStringLiteral("記録点数"); }
QString Catalogue::INFOMATION_REC_START_DATE() const { return QStringLiteral("記録開始日時"); }
QString Catalogue::INFOMATION_RESERVATION_INTERVAL() const { return QStringLiteral("記録間隔"); }
QString Catalogue::INFOMATION_RESERVATION_START_DATE() const { return QStringLiteral("記録開始日時"); }
QString Catalogue::INFOMATION_RESERVE() const { return QStringLiteral("予約"); }
QString Catalogue::INFOMATION_STATE_OF_OPERATION() const { return QStringLiteral("動作状態"); }
QString Catalogue::INFOMATION_UPPER_BOUND() const { return QStringLiteral("上限温度"); }
QString Catalogue::INFOMATION_VERSION() const { return QStringLiteral("ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ"); }
QString Catalogue::INFOMATION_VOLTAGE_OF_BATTERY() const { return QStringLiteral("電池電圧"); }
QString Catalogue::Lang_ABNORMALITY_NONE() const { return QStringLiteral("異常なし"); }
QString Catalogue::Lang_CURRENT_MILLIAMPERE_NAME() const { return QStringLiteral("電流"); }
QString Catalogue::Lang_CURRENT_MILLIAMPERE_UNIT() const { return QStringLiteral("mA"); }
QString Catalogue::Lang_DEW_POINT_NAME() const { return QStringLiteral("露点"); }
QString Catalogue::Lang_DOWNLOADED() const { return QStringLiteral("ダウンロード済み"); }
QString Catalogue::Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE() const { return QStringLiteral("電池異常により記録終了"); }
QString Catalogue::Lang_Empty_() const { return QStringLiteral("未設定"); }
QString Catalogue::Lang_HUMI_NAME() const { return QStringLiteral("湿度"); }
QString Catalogue::Lang_HUMI_UNIT() const { return QStringLiteral("%RH"); }
QString Catalogue::Lang_LOOP() const { return QStringLiteral("ループ"); }
QString Catalogue::Lang_MINUTE() const { return QStringLiteral("分"); }
QString Catalogue::Lang_NORMALITY() const { return QStringLiteral("正常"); }
QString Catalogue::Lang_NO_RESERVING() const { return QStringLiteral("予約無し"); }
QString Catalogue::Lang_OFF() const { return QStringLiteral("ＯＦＦ"); }
QString Catalogue::Lang_ON() const { return QStringLiteral("ＯＮ"); }
QString Catalogue::Lang_ONE_TIME() const { return QStringLiteral("ワンタイム"); }
QString Catalogue::Lang_POINT() const { return QStringLiteral("点"); }
QString Catalogue::Lang_RECODING() const { return QStringLiteral("記録中"); }
QString Catalogue::Lang_REC_DATE_NAME() const { return QStringLiteral("日時"); }
QString Catalogue::Lang_REC_NUMBER_NAME() const { return QStringLiteral("番号"); }
QString Catalogue::Lang_REC_STOP() const { return QStringLiteral("記録停止中"); }
QString Catalogue::Lang_REMARKS_NAME() const { return QStringLiteral("備考"); }
QString Catalogue::Lang_RESERVING() const { return QStringLiteral("予約登録中"); }
QString Catalogue::Lang_SECOND() const { return QStringLiteral("秒"); }
QString Catalogue::Lang_TEMP_C_UNIT() const { return QStringLiteral("℃"); }
QString Catalogue::Lang_TEMP_F_UNIT() const { return QStringLiteral("ﾟF"); }
QString Catalogue::Lang_TEMP_NAME() const { return QStringLiteral("温度"); }
QString Catalogue::Lang_TEMP_STOP() const { return QStringLiteral("一時停止中"); }
QString Catalogue::Lang_TYPE_FILE() const { return QStringLiteral("ファイルデータ"); }
QString Catalogue::Lang_TYPE_LOG() const { return QStringLiteral("ダウンロードデータ"); }
QString Catalogue::Lang_TYPE_REALTIME() const { return QStringLiteral("リアルタイムデータ"); }
QString Catalogue::Lang_UNDOWNLOAD() const { return QStringLiteral("未ダウンロード"); }
QString Catalogue::Lang_VOLTAGE_DECREASE() const { return QStringLiteral("電圧低下"); }
QString Catalogue::Lang_VOLTAGE_VOLT_NAME() const { return QStringLiteral("電圧"); }
QString Catalogue::Lang_VOLTAGE_VOLT_UNIT() const { return QStringLiteral("V"); }
QString Catalogue::Lang_ms() const { return QStringLiteral("ms"); }
QString Catalogue::LANG_0001() const { return QStringLiteral("   最高"); }
QString Catalogue::LANG_0002() const { return QStringLiteral("   最低"); }
QString Catalogue::LANG_0003() const { return QStringLiteral("   平均"); }
QString Catalogue::LANG_0004() const { return QStringLiteral("  0000/00/00  "); }
QString Catalogue::LANG_0006() const { return QStringLiteral("▲　各種設定　▲"); }
QString Catalogue::LANG_0007() const { return QStringLiteral("▲▲"); }
QString Catalogue::LANG_0008() const { return QStringLiteral("▼　各種設定　▼"); }
QString Catalogue::LANG_0009() const { return QStringLiteral("▼▼"); }
QString Catalogue::LANG_0010() const { return QStringLiteral("ﾟＦ"); }
QString Catalogue::LANG_0011() const { return QStringLiteral("0"); }
QString Catalogue::LANG_0012() const { return QStringLiteral("0.0"); }
QString Catalogue::LANG_0014() const { return QStringLiteral("0123456789"); }
QString Catalogue::LANG_0015() const { return QStringLiteral("℃"); }
QString Catalogue::LANG_0016() const { return QStringLiteral("csvﾌｧｲﾙ(*.csv)"); }
QString Catalogue::LANG_0017() const { return QStringLiteral("dd日 hh時nn分"); }
// The maker's web page. Kept in this one place until the real address is known.
QString Catalogue::LANG_0018() const { return QStringLiteral("https://www.example.com/"); }
QString Catalogue::LANG_0019() const { return productNameTarvik() + QStringLiteral(" 状態"); }
QString Catalogue::LANG_0020() const { return productNameTarvik() + QStringLiteral("操作ﾊﾟﾈﾙ"); }
QString Catalogue::LANG_0021() const { return productNameTarvik() + QStringLiteral("操作ﾊﾟﾈﾙ表示(&L)"); }
QString Catalogue::LANG_0023() const { return QStringLiteral("KTW WEB ﾍﾟｰｼﾞ(&W)"); }
QString Catalogue::LANG_0024() const { return QStringLiteral("yyyy/mm/dd hh:00:00"); }
QString Catalogue::LANG_0025() const { return QStringLiteral("yyyy/mm/dd hh:nn:ss"); }
QString Catalogue::LANG_0026() const { return QStringLiteral("yyyy年mm月dd日 hh"); }
QString Catalogue::LANG_0027() const { return QStringLiteral("yyyy年mm月dd日 hh時"); }
QString Catalogue::LANG_0028() const { return QStringLiteral("yyyy年mm月dd日 hh時nn"); }
QString Catalogue::LANG_0029() const { return QStringLiteral("yyyy年mm月dd日 hh時nn分 から"); }
QString Catalogue::LANG_0030() const { return QStringLiteral("yyyy年mm月dd日 hh時nn分 です。"); }
QString Catalogue::LANG_0031() const { return QStringLiteral("yyyy年mm月dd日 hh時nn分"); }
QString Catalogue::LANG_0032() const { return QStringLiteral("yyyy年mm月dd日"); }
QString Catalogue::LANG_0033() const { return QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ﾊﾞｰｼﾞｮﾝ(&V)"); }
QString Catalogue::LANG_0034() const { return QStringLiteral("アラーム設定"); }
QString Catalogue::LANG_0035() const { return QStringLiteral("ｳｨﾝﾄﾞｳ"); }
QString Catalogue::LANG_0036() const { return QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"); }
QString Catalogue::LANG_0037() const { return QStringLiteral("ｳｨﾝﾄﾞｳの選択(&M)"); }
QString Catalogue::LANG_0040() const { return QStringLiteral("グラフ"); }
QString Catalogue::LANG_0041() const { return QStringLiteral("ｸﾞﾗﾌ印刷"); }
QString Catalogue::LANG_0042() const { return QStringLiteral("ダウンロード"); }
QString Catalogue::LANG_0043() const { return QStringLiteral("ダウンロードしますか？"); }
QString Catalogue::LANG_0044() const { return QStringLiteral("ダウンロードデータはありません"); }
QString Catalogue::LANG_0045() const { return QStringLiteral("ダウンロード失敗"); }
QString Catalogue::LANG_0046() const { return QStringLiteral("ダウンロード中"); }
QString Catalogue::LANG_0047() const { return QStringLiteral("ﾂｰﾙ(&T)"); }
QString Catalogue::LANG_0048() const { return QStringLiteral("ﾃﾞｰﾀﾌｧｲﾙを開く(&O)"); }
QString Catalogue::LANG_0049() const { return QStringLiteral("ﾃﾞｰﾀ情報"); }
QString Catalogue::LANG_0050() const { return QStringLiteral("データ展開中"); }
QString Catalogue::LANG_0051() const { return QStringLiteral("のデータを保存しますか？"); }
QString Catalogue::LANG_0052() const { return QStringLiteral("ﾊﾞｰｼﾞｮﾝ"); }
QString Catalogue::LANG_0053() const { return QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&V)"); }
QString Catalogue::LANG_0054() const { return QStringLiteral("ﾌｧｲﾙ(&F)"); }
QString Catalogue::LANG_0055() const { return QStringLiteral("ファイルを開く"); }
QString Catalogue::LANG_0056() const { return QStringLiteral("ファイルを保存する"); }
QString Catalogue::LANG_0057() const { return QStringLiteral("ファイル開けませんでした"); }
QString Catalogue::LANG_0058() const { return QStringLiteral("ファイル保存できませんでした"); }
QString Catalogue::LANG_0059() const { return QStringLiteral("ﾌﾟﾘﾝﾀｰ選択"); }
QString Catalogue::LANG_0060() const { return QStringLiteral("ﾍﾟｰｼﾞ"); }
QString Catalogue::LANG_0061() const { return QStringLiteral("ポート番号を 1～16 に設定してください"); }
QString Catalogue::LANG_0062() const { return QStringLiteral("リアルタイム"); }
QString Catalogue::LANG_0064() const { return QStringLiteral("リアルタイム測定"); }
QString Catalogue::LANG_0065() const { return QStringLiteral("リアルタイム測定中"); }
QString Catalogue::LANG_0066() const { return QStringLiteral("ﾘｽﾄ印刷"); }
QString Catalogue::LANG_0067() const { return QStringLiteral("ログ"); }
QString Catalogue::LANG_0069() const { return QStringLiteral("一度もダウンロードしていないデータがあります"); }
QString Catalogue::LANG_0070() const { return QStringLiteral("一覧"); }
QString Catalogue::LANG_0071() const { return QStringLiteral("印刷"); }
QString Catalogue::LANG_0072() const { return QStringLiteral("印刷選択"); }
QString Catalogue::LANG_0073() const { return QStringLiteral("印刷中"); }
QString Catalogue::LANG_0074() const { return QStringLiteral("温度表示設定"); }
QString Catalogue::LANG_0075() const { return QStringLiteral("華氏"); }
QString Catalogue::LANG_0076() const { return QStringLiteral("回"); }
QString Catalogue::LANG_0077() const { return QStringLiteral("開始"); }
QString Catalogue::LANG_0078() const { return QStringLiteral("記録モード設定"); }
QString Catalogue::LANG_0079() const { return QStringLiteral("記録を開始すると以前のデータは失われます"); }
QString Catalogue::LANG_0080() const { return QStringLiteral("記録を停止しダウンロード"); }
QString Catalogue::LANG_0081() const { return QStringLiteral("記録開始"); }
QString Catalogue::LANG_0082() const { return QStringLiteral("記録開始／予約登録"); }
QString Catalogue::LANG_0083() const { return QStringLiteral("記録開始日時を予約する"); }
QString Catalogue::LANG_0084() const { return QStringLiteral("記録間隔"); }
QString Catalogue::LANG_0085() const { return QStringLiteral("記録無し"); }
QString Catalogue::LANG_0086() const { return QStringLiteral("更新"); }
QString Catalogue::LANG_0087() const { return QStringLiteral("再試行しますか？"); }
QString Catalogue::LANG_0088() const { return QStringLiteral("最小"); }
QString Catalogue::LANG_0090() const { return QStringLiteral("最大"); }
QString Catalogue::LANG_0091() const { return QStringLiteral("時計設定"); }
QString Catalogue::LANG_0092() const { return QStringLiteral("自動スクロール"); }
QString Catalogue::LANG_0093() const { return QStringLiteral("終了"); }
QString Catalogue::LANG_0094() const { return QStringLiteral("終了(&X)"); }
QString Catalogue::LANG_0095() const { return QStringLiteral("重ねて表示(&D)"); }
QString Catalogue::LANG_0097() const { return QStringLiteral("整列(&T)"); }
QString Catalogue::LANG_0098() const { return QStringLiteral("摂氏"); }
QString Catalogue::LANG_0099() const { return QStringLiteral("設定"); }
QString Catalogue::LANG_0100() const { return QStringLiteral("設定(&S)"); }
QString Catalogue::LANG_0101() const { return QStringLiteral("設定しました"); }
QString Catalogue::LANG_0102() const { return QStringLiteral("全範囲表示"); }
QString Catalogue::LANG_0103() const { return QStringLiteral("測定開始"); }
QString Catalogue::LANG_0105() const { return QStringLiteral("測定終了"); }
QString Catalogue::LANG_0107() const { return QStringLiteral("通信を開始できませんでした"); }
QString Catalogue::LANG_0108() const { return QStringLiteral("電池を交換してください"); }
QString Catalogue::LANG_0109() const { return QStringLiteral("登録無し"); }
QString Catalogue::LANG_0110() const { return QStringLiteral("認識名称には次の文字は使えません"); }
QString Catalogue::LANG_0111() const { return QStringLiteral("認識名称設定"); }
QString Catalogue::LANG_0112() const { return QStringLiteral("表示データ"); }
QString Catalogue::LANG_0113() const { return QStringLiteral("表示中のグラフをそのまま印刷"); }
QString Catalogue::LANG_0114() const { return QStringLiteral("平均"); }
QString Catalogue::LANG_0115() const { return QStringLiteral("保存(csv)"); }
QString Catalogue::LANG_0116() const { return QStringLiteral("未接続"); }
QString Catalogue::LANG_0117() const { return QStringLiteral("約"); }
QString Catalogue::LANG_0118() const { return QStringLiteral("予約登録を取消"); }
QString Catalogue::LANG_0119() const { return QStringLiteral("予約登録可能な日時は"); }
QString Catalogue::LANG_0120() const { return QStringLiteral("ﾃﾞｰﾀ情報を印刷する"); }
QString Catalogue::LANG_0121() const { return QStringLiteral("yyyy年mm月dd日 "); }
QString Catalogue::LANG_0123() const { return QStringLiteral("通信エラー"); }
QString Catalogue::LANG_0124() const { return QStringLiteral("リアルタイム測定を終了します"); }
QString Catalogue::LANG_0125() const { return QStringLiteral("※リアルタイム測定は50万点で記録停止します。"); }
QString Catalogue::LANG_0126() const { return QStringLiteral("記録間隔設定"); }
QString Catalogue::LANG_0127() const { return QStringLiteral("点日時"); }
QString Catalogue::LANG_0128() const { return QStringLiteral("ロガーの USB デバイスにアクセスできません。udev ルールを設置し、dialout グループに参加してから再ログインしてください"); }
QString Catalogue::LANG_0129() const { return QStringLiteral("設定を保存できませんでした。この設定はアプリケーションを終了するまで有効です"); }
QString Catalogue::LANG_0130() const { return QStringLiteral("同じ名前のファイルが既にあります。置き換えますか？"); }
QString Catalogue::LANG_0131() const { return QStringLiteral("ロガーから応答がありませんでした。USB ケーブルの接続とロガーの電池を確認してください"); }
QString Catalogue::LANG_0132() const { return QStringLiteral("ロガーとの通信ポートが使えなくなりました。USB ケーブルが抜けていないか確認してください"); }
QString Catalogue::LANG_0133() const { return QStringLiteral("印刷できませんでした"); }
QString Catalogue::LANG_0134() const { return QStringLiteral("ﾌﾟﾘﾝﾀｰが見つかりません"); }
QString Catalogue::LANG_0135() const { return QStringLiteral("ﾌﾟﾘﾝﾀｰが印刷を受け付けませんでした"); }
QString Catalogue::LANG_0136() const { return QStringLiteral("次の文字はファイルに保存できないため使えません"); }
QString Catalogue::LANG_0137() const { return QStringLiteral("ファイルに保存できない次の文字は「?」で保存しました"); }
QString Catalogue::LANG_0138() const { return QStringLiteral("保存(&S)"); }
QString Catalogue::LANG_0139() const { return QStringLiteral("印刷(&P)"); }
QString Catalogue::LANG_0140() const { return QStringLiteral("閉じる(&C)"); }
QString Catalogue::LANG_0141() const { return QStringLiteral("更新(&U)"); }
QString Catalogue::LANG_0142() const { return QStringLiteral("次のｳｨﾝﾄﾞｳ(&N)"); }
QString Catalogue::LANG_0143() const { return QStringLiteral("前のｳｨﾝﾄﾞｳ(&V)"); }
QString Catalogue::LANG_0144() const { return QStringLiteral("時間軸を拡大"); }
QString Catalogue::LANG_0145() const { return QStringLiteral("時間軸を縮小"); }
QString Catalogue::LANG_0146() const { return QStringLiteral("時間軸を左へ移動"); }
QString Catalogue::LANG_0147() const { return QStringLiteral("時間軸を右へ移動"); }
QString Catalogue::LANG_0148() const { return QStringLiteral("このｸﾞﾗﾌを閉じる"); }
QString Catalogue::LANG_0149() const { return QStringLiteral("値軸を拡大"); }
QString Catalogue::LANG_0150() const { return QStringLiteral("値軸を縮小"); }
QString Catalogue::LANG_0151() const { return QStringLiteral("値軸を上へ移動"); }
QString Catalogue::LANG_0152() const { return QStringLiteral("値軸を下へ移動"); }
QString Catalogue::LANG_0153() const { return QStringLiteral("全てのﾃﾞｰﾀが入るように表示"); }
QString Catalogue::LANG_0154() const { return QStringLiteral("ﾛｶﾞｰの状態を読み直す"); }
QString Catalogue::LANG_0155() const { return QStringLiteral("設定ﾎﾞﾀﾝを表示"); }
QString Catalogue::LANG_0156() const { return QStringLiteral("設定ﾎﾞﾀﾝを隠す"); }
QString Catalogue::LANG_0157() const { return QStringLiteral("ﾃﾞｰﾀ情報を隠す"); }
QString Catalogue::LANG_0158() const { return QStringLiteral("ﾃﾞｰﾀ情報を表示"); }
QString Catalogue::LANG_0159() const { return QStringLiteral("このロガーは他のプログラムが使用中です"); }
QString Catalogue::LANG_0160() const { return QStringLiteral("ロガーが見つかりません"); }
QString Catalogue::LANG_0161() const { return QStringLiteral("複数のロガーが接続されています。--serial でシリアル番号を指定してください"); }
QString Catalogue::LANG_0162() const { return QStringLiteral("指定したシリアル番号のロガーは接続されていません"); }
QString Catalogue::LANG_0163() const { return QStringLiteral("この記録間隔は設定できません。設定できる記録間隔は"); }
QString Catalogue::LANG_0164() const { return QStringLiteral("警報値は次の範囲で設定してください"); }
QString Catalogue::LANG_0165() const { return QStringLiteral("上限値は下限値より次の値以上大きくしてください"); }
QString Catalogue::LANG_0166() const { return QStringLiteral("このロガーにはこの警報はありません"); }
QString Catalogue::LANG_0167() const { return QStringLiteral("記録中または予約中のため設定できません。先に停止してください"); }
QString Catalogue::LANG_0168() const { return QStringLiteral("認識名称は4文字までです"); }
QString Catalogue::LANG_0169() const { return QStringLiteral("記録中ではありません"); }
QString Catalogue::LANG_0170() const { return QStringLiteral("予約はありません"); }
QString Catalogue::LANG_0171() const { return QStringLiteral("それでも開始するには --force を付けてください"); }
QString Catalogue::LANG_0172() const { return QStringLiteral("この記録間隔はリアルタイム測定では使えません"); }
QString Catalogue::LANG_After() const { return QStringLiteral("変換後"); }
QString Catalogue::LANG_Before() const { return QStringLiteral("変換前"); }
QString Catalogue::LANG_Cancel() const { return QStringLiteral("ｷｬﾝｾﾙ"); }
QString Catalogue::LANG_ConvertData() const { return QStringLiteral("現在の設定でデータ変換しますか？"); }
QString Catalogue::LANG_ConvertData_D() const { return QStringLiteral("変換する"); }
QString Catalogue::LANG_ConvertData_T() const { return QStringLiteral("データ変換"); }
QString Catalogue::LANG_Converted() const { return QStringLiteral("変更済み"); }
QString Catalogue::LANG_ConvertedData() const { return QStringLiteral("変換後のデータ"); }
QString Catalogue::LANG_ConvertedDataNotSaved() const { return QStringLiteral("変換後のデータは保存されません。"); }
QString Catalogue::LANG_Max() const { return QStringLiteral("上限値"); }
QString Catalogue::LANG_Min() const { return QStringLiteral("下限値"); }
QString Catalogue::LANG_Name() const { return QStringLiteral("名称"); }
QString Catalogue::LANG_OK() const { return QStringLiteral("OK"); }
QString Catalogue::LANG_OriginalData() const { return QStringLiteral("変換前のデータ"); }
QString Catalogue::LANG_OriginalDataNotSaved() const { return QStringLiteral("変換前のデータは保存されません。"); }
QString Catalogue::LANG_SaveDataQ() const { return QStringLiteral("保存しますか？"); }
QString Catalogue::LANG_SelectSaveData() const { return QStringLiteral("保存データ選択"); }
QString Catalogue::LANG_Unit() const { return QStringLiteral("単位"); }
// clang-format on
