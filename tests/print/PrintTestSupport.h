#pragma once

#include <QImage>
#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "core/DateTimeSerial.h"
#include "data/DataSet.h"
#include "data/LoggerStatus.h"
#include "platform/Platform.h"
#include "platform_print/QtPrinter.h"
#include "print/PrintDialog.h"
#include "support/TestPlatform.h"

namespace PrintTestSupport {

// 2017/01/25 09:30:00, the first point of every test set; points follow a
// minute apart.
inline double FirstTime() {
    return DateTimeSerial::DateSerial(2017, 1, 25) + DateTimeSerial::TimeSerial(9, 30, 0);
}

inline double PointTime(int point) {
    return FirstTime() + (point - 1) * DateTimeSerial::ONE_MINUTE;
}

inline QString PointTimeText(int point) {
    return DateTimeSerial::Format(PointTime(point), QStringLiteral("yyyy/mm/dd hh:nn:ss"));
}

// A downloaded set of logger "AB12" (QM630-TH, firmware 1.02) with a channel
// per kind code; value(channel, point) gives each value.
inline std::shared_ptr<DataSet> MakeSet(
    int points, const std::vector<int>& codes,
    const std::function<double(int channel, int point)>& value) {
    auto data = std::make_shared<DataSet>();
    for (int code : codes) {
        auto series = std::make_shared<Series>();
        series->SUB_DATA_KIND.setValue_(code);
        data->DataValueAdd(series);
    }
    for (int i = 1; i <= points; ++i) {
        data->RecDate->AddOneData(CellValue::FromDate(PointTime(i)));
        data->DataType->AddOneData(i == 1 ? 1 : 0);
        for (int c = 1; c <= data->DataValueCount(); ++c)
            data->DataValue(c)->AddOneData(value(c, i));
    }
    data->HardStatus->loggerName = QStringLiteral("AB12");
    data->HardStatus->model.setModel(3);
    data->HardStatus->firmwareVersion = 1.02;
    data->setDataFormType(0);
    return data;
}

// A black graph picture of `width` × `height` pixels at 96 dpi with a cyan
// band of `band` pixels across its middle.
inline QImage GraphPicture(int width, int height, int band = 6) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = (height - band) / 2; y < (height + band) / 2; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(0, 255, 255));
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

// Printing through the host binding's PDF entry into files of a temporary
// folder.
class PdfHostTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(out.isValid());
        host = std::make_unique<QtPrinter>(QStringLiteral("Tarvik Control"));
        Platform::setPrinter(host.get());
        ASSERT_TRUE(host->setCurrentPrinter(QStringLiteral("PDF")));
    }
    void TearDown() override {
        form.reset();
        Platform::setPrinter(&printer);
        host.reset();
        PlatformTest::TearDown();
    }

    QTemporaryDir out;
    std::unique_ptr<QtPrinter> host;
    std::unique_ptr<PrintDialog> form;
};

}  // namespace PrintTestSupport
