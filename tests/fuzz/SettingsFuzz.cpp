// The settings store's numbers read from any settings file: the bytes are the
// file, and every setting the application reads as a number is read from it
// the way its reader does (the temperature unit, the placement of the main
// window and the size of the data window, the data conversions of the
// voltage and current kinds). The stored texts go through the number readers
// on their own as well. Whatever the file holds, the readings are numbers
// the windows can use.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <cmath>

#include "FuzzSupport.h"
#include "app/ApplicationStatus.h"
#include "app/NumberFormat.h"
#include "app/Twips.h"
#include "app/WindowPlacement.h"
#include "data/Class_DataKind.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"

namespace {

// The kind codes whose conversion is stored.
constexpr int kConvertedKinds[] = {16, 17, 18};

void Numbers(const QString& text) {
    (void)NumberFormat::LeadingNumber(text);
    (void)NumberFormat::ParseNumber(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::InstallPlatform();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Numbers(QString::fromUtf8(bytes));

    // The same file each time, dated later each time: the store must not
    // answer from what it read of the file before.
    static int round = 0;
    const QString folder = Fuzz::Folder() + QStringLiteral("/settings-read");
    static const bool made = QDir().mkpath(folder);
    FUZZ_CHECK(made);
    QtSettingsStore store(folder);
    const QString app = ApplicationStatus::AppName();
    {
        QFile file(store.fileFor(app));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
        FUZZ_CHECK(file.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + ++round),
                                    QFileDevice::FileModificationTime));
    }
    SettingsStore* const before = &Platform::settings();
    Platform::setSettings(&store);

    const int tempMode = ApplicationStatus::ReadTempMode();
    FUZZ_CHECK(tempMode == 0 || tempMode == 1);
    // A screen of 1920 x 1440 pixels at 96 dots an inch.
    const WindowPlacement main = WindowPlacement::Load(QStringLiteral("MainForm"), 28800, 21600);
    FUZZ_CHECK(main.width > 0 && main.height > 0);
    FUZZ_CHECK(std::isfinite(main.top) && std::isfinite(main.left));
    // The window the main window makes of it can be seen.
    const std::int64_t left = Twips::ToPixelsX(main.left);
    const std::int64_t top = Twips::ToPixelsY(main.top);
    const std::int64_t width = Twips::ToPixelsX(main.width);
    const std::int64_t height = Twips::ToPixelsY(main.height);
    FUZZ_CHECK(width > 0 && height > 0);
    FUZZ_CHECK(left < 1920 && left + width > 0 && top < 1440 && top + height > 0);
    for (const char* key : {"SizeW", "SizeH"})
        Numbers(store.value(app, QStringLiteral("DataForm"), QString::fromLatin1(key)));
    for (const int code : kConvertedKinds) {
        Class_DataKind kind;
        kind.setValue_(code);
        FUZZ_CHECK(kind.ScalingValue);
        const ClassScalingValue& s = *kind.ScalingValue;
        for (const double v : {0.0, 1.0, -1.0, 1e300, -1e300}) {
            const double converted = s.ConvertOneValue(v);
            FUZZ_CHECK(!s.IsActive() || std::fabs(converted) <= ClassScalingValue::LIMIT);
        }
        (void)kind.Title_();
        (void)kind.ValueMax();
        (void)kind.ValueMin();
        const QString section = Class_DataKind::SectionOf(code);
        for (const char* side : {"_M", "_S"})
            for (const char* key : {"Top", "Bottom"})
                Numbers(store.value(app, section + QString::fromLatin1(side),
                                    QString::fromLatin1(key)));
    }

    Platform::setSettings(before);
    return 0;
}
