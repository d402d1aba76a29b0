// The settings store's numbers read from any settings file: the bytes are the
// file, and every setting the application reads as a number is read from it
// the way its reader does (the temperature unit, the placement of the main
// window and the size of the data window, the data conversions of the
// voltage and current kinds). The stored texts go through the number readers
// on their own as well. Whatever the file holds, the readings are numbers
// the windows can use.
//
// The file is taken apart in memory as the settings file's sections and
// keys, percent escapes and quotes and all, and the readers ask a store over
// it. Writing the file and having Qt read it back for every input cost a
// hundred times the reading; how the store meets a damaged, empty or
// unreadable file has tests of its own.
#include <QHash>
#include <QString>
#include <cmath>

#include "FuzzSupport.h"
#include "core/ApplicationStatus.h"
#include "core/NumberFormat.h"
#include "data/DataKind.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "screen/Twips.h"
#include "screen/WindowPlacement.h"

namespace {

// The kind codes whose conversion is stored.
constexpr int kConvertedKinds[] = {16, 17, 18};

void numbers(const QString& text) {
    (void)NumberFormat::leadingNumber(text);
    (void)NumberFormat::parseNumber(text);
}

// The texts of a settings file by section and key: "[section]" lines and
// "key=value" lines, names percent-escaped, a value in quotes losing them.
class FileTexts : public SettingsStore {
  public:
    explicit FileTexts(const QByteArray& file) {
        QString section = QStringLiteral("General");
        for (qsizetype from = 0; from <= file.size();) {
            qsizetype end = file.indexOf('\n', from);
            if (end < 0) end = file.size();
            QByteArrayView line = QByteArrayView(file).sliced(from, end - from).trimmed();
            from = end + 1;
            if (line.startsWith('[')) {
                const qsizetype close = line.indexOf(']');
                if (close > 0) section = name(line.sliced(1, close - 1));
                continue;
            }
            const qsizetype eq = line.indexOf('=');
            if (eq <= 0) continue;
            QByteArrayView value = line.sliced(eq + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.sliced(1, value.size() - 2);
            texts_.insert(settingsKey(section, name(line.first(eq).trimmed())),
                          QString::fromUtf8(value));
        }
    }

    QString value(const QString&, const QString& section, const QString& key,
                  const QString& fallback = QString()) const override {
        return texts_.value(settingsKey(section, key), fallback);
    }
    bool contains(const QString&, const QString& section, const QString& key) const override {
        return texts_.contains(settingsKey(section, key));
    }
    bool setValue(const QString&, const QString& section, const QString& key,
                  const QString& value) override {
        texts_.insert(settingsKey(section, key), value);
        return true;
    }

  private:
    static QString name(QByteArrayView escaped) {
        return QString::fromUtf8(QByteArray::fromPercentEncoding(escaped.toByteArray()));
    }
    static QString settingsKey(const QString& section, const QString& key) {
        return section + QChar(u'\0') + key;
    }
    QHash<QString, QString> texts_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::installPlatform();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    numbers(QString::fromUtf8(bytes));

    FileTexts store(bytes);
    const QString app = ApplicationStatus::appName();
    SettingsStore* const before = &Platform::settings();
    Platform::setSettings(&store);

    const int tempMode = ApplicationStatus::readTempMode();
    FUZZ_CHECK(tempMode == 0 || tempMode == 1);
    // A screen of 1920 x 1440 pixels at 96 dots an inch.
    const WindowPlacement main = WindowPlacement::load(QStringLiteral("MainForm"), 28800, 21600);
    FUZZ_CHECK(main.width > 0 && main.height > 0);
    FUZZ_CHECK(std::isfinite(main.top) && std::isfinite(main.left));
    // The window the main window makes of it can be seen.
    const std::int64_t left = Twips::toPixelsX(main.left);
    const std::int64_t top = Twips::toPixelsY(main.top);
    const std::int64_t width = Twips::toPixelsX(main.width);
    const std::int64_t height = Twips::toPixelsY(main.height);
    FUZZ_CHECK(width > 0 && height > 0);
    FUZZ_CHECK(left < 1920 && left + width > 0 && top < 1440 && top + height > 0);
    for (const char* key : {"SizeW", "SizeH"})
        numbers(store.value(app, QStringLiteral("DataForm"), QString::fromLatin1(key)));
    for (const int code : kConvertedKinds) {
        DataKind kind;
        kind.setCode(code);
        FUZZ_CHECK(kind.scalingValue);
        const ChannelScaling& s = *kind.scalingValue;
        for (const double v : {0.0, 1.0, -1.0, 1e300, -1e300}) {
            const double converted = s.convertOneValue(v);
            FUZZ_CHECK(!s.isActive() || std::fabs(converted) <= ChannelScaling::LIMIT);
        }
        (void)kind.title();
        (void)kind.valueMax();
        (void)kind.valueMin();
        const QString section = DataKind::sectionOf(code);
        for (const char* side : {"_M", "_S"})
            for (const char* key : {"Top", "Bottom"})
                numbers(store.value(app, section + QString::fromLatin1(side),
                                    QString::fromLatin1(key)));
    }

    Platform::setSettings(before);
    return 0;
}
