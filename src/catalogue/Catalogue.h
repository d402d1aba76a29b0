#pragma once

#include <QString>
#include <vector>

enum class Language { Japanese, English };

// The application's message catalogue: one read-only text per key, in
// Japanese and in English. Keys are fixed at build time; there is no lookup by
// string and no fallback.
// clang-format off
class Catalogue {
public:
    explicit Catalogue(Language language = Language::Japanese) : language_(language) {}
    Language language() const { return language_; }

    // Every key with its accessor, for the checks that look at them all.
    struct Entry {
        const char* key;
        QString (Catalogue::*text)() const;
    };
    static const std::vector<Entry>& entries();

    QString appNameTarvikControl() const;  // application name (window titles, message box titles, settings section)
    QString companyNameKtw() const;  // maker's company name (version window)
    QString languageName() const;  // name of the catalogue's language
    QString productNameTarvik() const;  // product family name
    QString INFOMATION_ALARM() const;  // alarm (frame title)
    QString INFOMATION_ALARM_LOWER_BOUND() const;  // alarm lower limit temperature
    QString INFOMATION_ALARM_UPPER_BOUND() const;  // alarm upper limit temperature
    QString INFOMATION_CLOCK() const;  // clock
    QString INFOMATION_LOOP() const;  // loop count
    QString INFOMATION_LOWER_BOUND() const;  // lower limit temperature
    QString INFOMATION_NAME() const;  // model name
    QString INFOMATION_RECOGNITION_NAME() const;  // recognition name
    QString INFOMATION_REC_END_DATE() const;  // last record date/time
    QString INFOMATION_REC_HEAD_DATE() const;  // first record date/time
    QString INFOMATION_REC_INTERVAL() const;  // record interval
    QString INFOMATION_REC_MODE_NOW_SETTING() const;  // record mode
    QString INFOMATION_REC_POINT() const;  // number of recorded points
    QString INFOMATION_REC_START_DATE() const;  // record start date/time
    QString INFOMATION_RESERVATION_INTERVAL() const;  // record interval (reserved recording)
    QString INFOMATION_RESERVATION_START_DATE() const;  // record start date/time (reserved recording)
    QString INFOMATION_RESERVE() const;  // reservation
    QString INFOMATION_STATE_OF_OPERATION() const;  // operating state
    QString INFOMATION_UPPER_BOUND() const;  // upper limit temperature
    QString INFOMATION_VERSION() const;  // firmware version
    QString INFOMATION_VOLTAGE_OF_BATTERY() const;  // battery voltage
    QString Lang_ABNORMALITY_NONE() const;  // no abnormality
    QString Lang_CURRENT_MILLIAMPERE_NAME() const;  // current (channel name)
    QString Lang_CURRENT_MILLIAMPERE_UNIT() const;  // milliampere unit
    QString Lang_DEW_POINT_NAME() const;  // dew point (channel name)
    QString Lang_DOWNLOADED() const;  // downloaded
    QString Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE() const;  // recording ended because of a battery fault
    QString Lang_Empty_() const;  // not set (shown for a setting that has no value)
    QString Lang_HUMI_NAME() const;  // humidity (channel name)
    QString Lang_HUMI_UNIT() const;  // relative humidity unit
    QString Lang_LOOP() const;  // loop (record mode)
    QString Lang_MINUTE() const;  // minutes
    QString Lang_NORMALITY() const;  // normal
    QString Lang_NO_RESERVING() const;  // no reservation
    QString Lang_OFF() const;  // OFF (full-width letters)
    QString Lang_ON() const;  // ON (full-width letters)
    QString Lang_ONE_TIME() const;  // one-time (record mode)
    QString Lang_POINT() const;  // points
    QString Lang_RECODING() const;  // recording
    QString Lang_REC_DATE_NAME() const;  // date/time (column title)
    QString Lang_REC_NUMBER_NAME() const;  // number (column title)
    QString Lang_REC_STOP() const;  // recording stopped
    QString Lang_REMARKS_NAME() const;  // remarks (column title)
    QString Lang_RESERVING() const;  // reservation registered
    QString Lang_SECOND() const;  // seconds
    QString Lang_TEMP_C_UNIT() const;  // degrees Celsius unit
    QString Lang_TEMP_F_UNIT() const;  // degrees Fahrenheit unit
    QString Lang_TEMP_NAME() const;  // temperature (channel name)
    QString Lang_TEMP_STOP() const;  // paused
    QString Lang_TYPE_FILE() const;  // file data (data set kind)
    QString Lang_TYPE_LOG() const;  // downloaded data (data set kind)
    QString Lang_TYPE_REALTIME() const;  // real-time data (data set kind)
    QString Lang_UNDOWNLOAD() const;  // not downloaded
    QString Lang_VOLTAGE_DECREASE() const;  // low battery voltage
    QString Lang_VOLTAGE_VOLT_NAME() const;  // voltage (channel name)
    QString Lang_VOLTAGE_VOLT_UNIT() const;  // volt unit
    QString Lang_ms() const;  // milliseconds
    QString LANG_0001() const;  // highest (printed statistics row)
    QString LANG_0002() const;  // lowest (printed statistics row)
    QString LANG_0003() const;  // average (printed statistics row)
    QString LANG_0004() const;  // empty date placeholder on the graph
    QString LANG_0006() const;  // more-settings toggle, open state
    QString LANG_0007() const;  // toggle arrows, open state
    QString LANG_0008() const;  // more-settings toggle, closed state
    QString LANG_0009() const;  // toggle arrows, closed state
    QString LANG_0010() const;  // degrees Fahrenheit unit mark
    QString LANG_0011() const;  // number format with no decimals
    QString LANG_0012() const;  // number format with one decimal
    QString LANG_0014() const;  // the digits accepted as numeric input
    QString LANG_0015() const;  // degrees Celsius unit mark
    QString LANG_0016() const;  // file dialog filter title for CSV files
    QString LANG_0017() const;  // date format: day dd, hh:nn
    QString LANG_0018() const;  // the maker's web page address
    QString LANG_0019() const;  // product state (frame title)
    QString LANG_0020() const;  // product operation panel (window title)
    QString LANG_0021() const;  // menu: show the product operation panel
    QString LANG_0023() const;  // menu: maker web page
    QString LANG_0024() const;  // date format, whole hours
    QString LANG_0025() const;  // date format with seconds (general date/time format)
    QString LANG_0026() const;  // Japanese date format up to the hour number
    QString LANG_0027() const;  // Japanese date format up to the hour mark
    QString LANG_0028() const;  // Japanese date format up to the minute number
    QString LANG_0029() const;  // Japanese date format … from
    QString LANG_0030() const;  // Japanese date format … is. (sentence end)
    QString LANG_0031() const;  // Japanese date format to the minute
    QString LANG_0032() const;  // Japanese date format, date only
    QString LANG_0033() const;  // menu: application version
    QString LANG_0034() const;  // alarm setting
    QString LANG_0035() const;  // window
    QString LANG_0036() const;  // menu: window
    QString LANG_0037() const;  // menu: select window
    QString LANG_0040() const;  // graph
    QString LANG_0041() const;  // graph print
    QString LANG_0042() const;  // download
    QString LANG_0043() const;  // download? (confirmation)
    QString LANG_0044() const;  // there is no data to download
    QString LANG_0045() const;  // download failed
    QString LANG_0046() const;  // downloading (progress)
    QString LANG_0047() const;  // menu: tools
    QString LANG_0048() const;  // menu: open data file
    QString LANG_0049() const;  // data information
    QString LANG_0050() const;  // expanding data (progress)
    QString LANG_0051() const;  // save the data of …? (follows a window name)
    QString LANG_0052() const;  // version
    QString LANG_0053() const;  // menu: version
    QString LANG_0054() const;  // menu: file
    QString LANG_0055() const;  // open file (dialog title)
    QString LANG_0056() const;  // save file (dialog title)
    QString LANG_0057() const;  // the file could not be opened
    QString LANG_0058() const;  // the file could not be saved
    QString LANG_0059() const;  // printer selection
    QString LANG_0060() const;  // page
    QString LANG_0061() const;  // set the port number to 1 to 16
    QString LANG_0062() const;  // real time
    QString LANG_0064() const;  // real-time measurement
    QString LANG_0065() const;  // real-time measurement running
    QString LANG_0066() const;  // list print
    QString LANG_0067() const;  // log
    QString LANG_0069() const;  // there is data that has never been downloaded
    QString LANG_0070() const;  // list
    QString LANG_0071() const;  // print
    QString LANG_0072() const;  // print selection
    QString LANG_0073() const;  // printing (progress)
    QString LANG_0074() const;  // temperature display setting
    QString LANG_0075() const;  // Fahrenheit
    QString LANG_0076() const;  // times (loop count unit)
    QString LANG_0077() const;  // start
    QString LANG_0078() const;  // record mode setting
    QString LANG_0079() const;  // starting a recording erases the previous data
    QString LANG_0080() const;  // stop recording and download
    QString LANG_0081() const;  // start recording
    QString LANG_0082() const;  // start recording / register reservation
    QString LANG_0083() const;  // reserve the record start date/time
    QString LANG_0084() const;  // record interval
    QString LANG_0085() const;  // no record
    QString LANG_0086() const;  // update
    QString LANG_0087() const;  // retry?
    QString LANG_0088() const;  // minimum
    QString LANG_0090() const;  // maximum
    QString LANG_0091() const;  // clock setting
    QString LANG_0092() const;  // automatic scroll
    QString LANG_0093() const;  // end / close
    QString LANG_0094() const;  // menu: exit
    QString LANG_0095() const;  // menu: cascade windows
    QString LANG_0097() const;  // menu: tile windows
    QString LANG_0098() const;  // Celsius
    QString LANG_0099() const;  // setting
    QString LANG_0100() const;  // menu: settings
    QString LANG_0101() const;  // the setting was made
    QString LANG_0102() const;  // show the whole range
    QString LANG_0103() const;  // start measurement
    QString LANG_0105() const;  // end measurement
    QString LANG_0107() const;  // communication could not be started
    QString LANG_0108() const;  // replace the battery
    QString LANG_0109() const;  // not registered
    QString LANG_0110() const;  // the following characters cannot be used in the recognition name
    QString LANG_0111() const;  // recognition name setting
    QString LANG_0112() const;  // displayed data
    QString LANG_0113() const;  // print the graph as displayed
    QString LANG_0114() const;  // average
    QString LANG_0115() const;  // save (CSV)
    QString LANG_0116() const;  // not connected
    QString LANG_0117() const;  // approximately
    QString LANG_0118() const;  // cancel the reservation
    QString LANG_0119() const;  // the date/time that can be reserved is
    QString LANG_0120() const;  // print the data information
    QString LANG_0121() const;  // Japanese date format, date only, trailing blank
    QString LANG_0123() const;  // communication error
    QString LANG_0124() const;  // real-time measurement is ended
    QString LANG_0125() const;  // note: real-time measurement stops recording at 500,000 points
    QString LANG_0126() const;  // record interval setting
    QString LANG_0127() const;  // point date/time (follows a point count)
    QString LANG_0128() const;  // no access to the logger's USB device: install the udev rule, join dialout, log in again
    QString LANG_0129() const;  // the setting could not be saved; it holds until the application ends
    QString LANG_0130() const;  // a file of the same name exists already: replace it? (follows the file's path)
    QString LANG_0131() const;  // the logger did not answer: check the USB cable and the logger's battery
    QString LANG_0132() const;  // the logger's port could not be used any more: check that the USB cable is still plugged in
    QString LANG_0133() const;  // printing could not be done (a line naming the printer or file and why follows)
    QString LANG_0134() const;  // the printer is not found (its queue is gone)
    QString LANG_0135() const;  // the printer did not accept the document
    QString LANG_0136() const;  // the following characters cannot be used: a file cannot hold them
    QString LANG_0137() const;  // the following characters, which a file cannot hold, were saved as "?"
    QString LANG_0138() const;  // save the active data window (menu)
    QString LANG_0139() const;  // print the active data window (menu)
    QString LANG_0140() const;  // close the active data window (menu)
    QString LANG_0141() const;  // update the logger panel (menu)
    QString LANG_0142() const;  // next window (menu)
    QString LANG_0143() const;  // previous window (menu)
    QString LANG_0144() const;  // zoom into the time axis (graph button tooltip)
    QString LANG_0145() const;  // zoom out of the time axis (graph button tooltip)
    QString LANG_0146() const;  // move the time axis left (graph button tooltip)
    QString LANG_0147() const;  // move the time axis right (graph button tooltip)
    QString LANG_0148() const;  // close this channel's graph (graph button tooltip)
    QString LANG_0149() const;  // zoom into the value axis (graph button tooltip)
    QString LANG_0150() const;  // zoom out of the value axis (graph button tooltip)
    QString LANG_0151() const;  // move the value axis up (graph button tooltip)
    QString LANG_0152() const;  // move the value axis down (graph button tooltip)
    QString LANG_0153() const;  // show every point (graph button tooltip)
    QString LANG_0154() const;  // read the logger's status again (panel button tooltip)
    QString LANG_0155() const;  // show the setting buttons (panel button tooltip)
    QString LANG_0156() const;  // hide the setting buttons (panel button tooltip)
    QString LANG_0157() const;  // hide the data information (data window button tooltip)
    QString LANG_0158() const;  // show the data information (data window button tooltip)
    QString LANG_0159() const;  // the logger is in use by another program
    QString LANG_0160() const;  // no logger is attached (command line)
    QString LANG_0161() const;  // several loggers are attached: choose one with --serial (command line)
    QString LANG_0162() const;  // no logger with the serial number asked for (command line)
    QString LANG_0163() const;  // the interval cannot be set; the intervals that can follow (command line)
    QString LANG_0164() const;  // alarm limits must lie in this range (command line)
    QString LANG_0165() const;  // the upper limit must exceed the lower one by at least this (command line)
    QString LANG_0166() const;  // the logger has no such alarm (command line)
    QString LANG_0167() const;  // cannot be set while recording or reserved: stop first (command line)
    QString LANG_0168() const;  // the recognition name holds at most four characters (command line)
    QString LANG_0169() const;  // the logger is not recording (command line)
    QString LANG_0170() const;  // the logger holds no reservation (command line)
    QString LANG_0171() const;  // add --force to start all the same (command line)
    QString LANG_0172() const;  // the interval cannot be used for a real-time measurement (command line)
    QString LANG_0173() const;  // language (settings frame title)
    QString LANG_0174() const;  // automatic language choice
    QString LANG_0175() const;  // the language changes at the next start
    QString LANG_0176() const;  // save dialog file type: CSV in UTF-8
    QString LANG_0177() const;  // recent files (file menu)
    QString LANG_0178() const;  // clear the recent files list (file menu)
    QString LANG_0179() const;  // the file no longer exists and left the recent files list
    QString LANG_0186() const;  // copy the selected rows (list context menu)
    QString LANG_0187() const;  // select every row (list context menu)
    QString LANG_0188() const;  // the newest values of a running real-time measurement (caption)
    QString LANG_0189() const;  // the values at the end of a real-time measurement (caption)
    QString LANG_0196() const;  // graph export menu button
    QString LANG_0197() const;  // export menu: PNG at the window's size
    QString LANG_0198() const;  // export menu: PNG at a chosen size
    QString LANG_0199() const;  // export menu: SVG
    QString LANG_0200() const;  // export menu: copy to the clipboard
    QString LANG_0201() const;  // file type of the PNG save dialog
    QString LANG_0202() const;  // file type of the SVG save dialog
    QString LANG_0203() const;  // title of the image save dialog
    QString LANG_0204() const;  // an image export failed
    QString LANG_0205() const;  // title of the image size dialog
    QString LANG_0206() const;  // image size dialog: width
    QString LANG_0207() const;  // image size dialog: height
    QString LANG_0208() const;  // export button tooltip
    QString LANG_0211() const;  // place marker A at the mouse
    QString LANG_0212() const;  // place marker B at the mouse
    QString LANG_0213() const;  // remove both markers
    QString LANG_0214() const;  // the click that places marker A
    QString LANG_0215() const;  // the click that places marker B
    QString LANG_0216() const;  // zoom history back
    QString LANG_0217() const;  // zoom history forward
    QString LANG_0218() const;  // a number of days in a duration
    QString LANG_0219() const;  // marker table: channel column
    QString LANG_0220() const;  // marker table: difference of the values
    QString LANG_0221() const;  // marker table: marker A column
    QString LANG_0222() const;  // marker table: marker B column
    QString LANG_0223() const;  // marker table: time between the markers
    QString LANG_0224() const;  // how to place the markers
    QString LANG_0225() const;  // the summary table: the row titles' column
    QString LANG_0226() const;  // summary: time of the first point
    QString LANG_0227() const;  // summary: time of the last point
    QString LANG_0228() const;  // summary: lowest value
    QString LANG_0229() const;  // summary: time of the lowest value
    QString LANG_0230() const;  // summary: highest value
    QString LANG_0231() const;  // summary: time of the highest value
    QString LANG_0232() const;  // summary: mean
    QString LANG_0233() const;  // summary: standard deviation
    QString LANG_0234() const;  // summary: upper limit
    QString LANG_0235() const;  // summary: lower limit
    QString LANG_0236() const;  // summary: time beyond a limit (%1 the limit)
    QString LANG_0237() const;  // summary: number of excursions beyond a limit
    QString LANG_0238() const;  // summary: start of the longest excursion
    QString LANG_0239() const;  // summary: end of the longest excursion
    QString LANG_0240() const;  // summary: duration of the longest excursion
    QString LANG_0241() const;  // summary: extreme value of the longest excursion
    QString LANG_0242() const;  // summary: mean kinetic temperature
    QString LANG_0243() const;  // summary: the activation energy over the gas constant used
    QString LANG_0244() const;  // summary: the recorded interval in seconds
    QString LANG_0245() const;  // the overlay window's title and its menu entry
    QString LANG_0246() const;  // graph menu: lay this data over others
    QString LANG_0247() const;  // overlay: the quantity drawn
    QString LANG_0248() const;  // overlay: how the data sets are aligned
    QString LANG_0249() const;  // overlay alignment: by clock time
    QString LANG_0250() const;  // overlay alignment: each from its start
    QString LANG_0251() const;  // overlay: the list of channels to draw
    QString LANG_0252() const;  // overlay: no data window is open
    QString LANG_0253() const;  // overlay: the time axis counts elapsed time
    QString LANG_0254() const;  // overlay print: the quantity line
    QString LANG_0255() const;  // overlay print: the alignment line
    QString LANG_0256() const;  // summary: points left out of every figure (missing or no finite number)
    QString LANG_0265() const;  // data window: the summary tab
    QString LANG_0266() const;  // summary: the ΔH/R field of the mean kinetic temperature
    QString LANG_0267() const;  // summary: save as CSV
    QString LANG_0268() const;  // summary: back to the logger's alarm limits
    QString LANG_0269() const;  // print dialog: print the summary
    QString LANG_0270() const;  // summary: mean kinetic temperature between the markers
    QString LANG_0271() const;  // summary: how to type the limits
    QString LANG_0272() const;  // summary: what ΔH/R is
    QString LANG_0273() const;  // summary: the file name's ending
    QString LANG_0400() const;  // version window: the licence
    // Save the data of '%1'?, %1 the window's caption (the logger's name and
    // start); the Japanese is LANG_0051 behind the quoted caption.
    QString LANG_0401() const;
    QString LANG_After() const;  // after conversion
    QString LANG_Before() const;  // before conversion
    QString LANG_Cancel() const;  // cancel
    QString LANG_ConvertData() const;  // convert the data with the current settings?
    QString LANG_ConvertData_D() const;  // convert (check box)
    QString LANG_ConvertData_T() const;  // data conversion (title)
    QString LANG_Converted() const;  // changed (marks converted data)
    QString LANG_ConvertedData() const;  // the converted data
    QString LANG_ConvertedDataNotSaved() const;  // the converted data will not be saved.
    QString LANG_Max() const;  // upper value
    QString LANG_Min() const;  // lower value
    QString LANG_Name() const;  // name
    QString LANG_OK() const;  // OK
    QString LANG_OriginalData() const;  // the data before conversion
    QString LANG_OriginalDataNotSaved() const;  // the data before conversion will not be saved.
    QString LANG_SaveDataQ() const;  // save?
    QString LANG_SelectSaveData() const;  // select the data to save
    QString LANG_Unit() const;  // unit

private:
    QString pick(const QString& japanese, const QString& english) const;
    Language language_;
};
// clang-format on

// The catalogue of the user interface's language (Japanese unless set).
const Catalogue& catalogue();
// The catalogue of `language`.
const Catalogue& catalogue(Language language);
void setCatalogueLanguage(Language language);

// While it lives, catalogue() answers in `language`. A data file and the keys
// of the settings read the same whatever language the user reads: their texts
// are taken inside a scope of Japanese.
class CatalogueLanguageScope {
  public:
    explicit CatalogueLanguageScope(Language language);
    ~CatalogueLanguageScope();
    CatalogueLanguageScope(const CatalogueLanguageScope&) = delete;
    CatalogueLanguageScope& operator=(const CatalogueLanguageScope&) = delete;

  private:
    const Catalogue* previous_;
};
