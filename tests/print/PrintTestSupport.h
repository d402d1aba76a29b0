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
inline double firstTime() {
    return DateTimeSerial::dateSerial(2017, 1, 25) + DateTimeSerial::timeSerial(9, 30, 0);
}

inline double pointTime(int point) {
    return firstTime() + (point - 1) * DateTimeSerial::ONE_MINUTE;
}

inline QString pointTimeText(int point) {
    return DateTimeSerial::format(pointTime(point), QStringLiteral("yyyy/mm/dd hh:nn:ss"));
}

// A downloaded set of logger "AB12" (QM630-TH, firmware 1.02) with a channel
// per kind code; value(channel, point) gives each value.
inline std::shared_ptr<DataSet> makeSet(
    int points, const std::vector<int>& codes,
    const std::function<double(int channel, int point)>& value) {
    auto data = std::make_shared<DataSet>();
    for (int code : codes) {
        auto series = std::make_shared<Series>();
        series->kind.setCode(code);
        data->dataValueAdd(series);
    }
    for (int i = 1; i <= points; ++i) {
        data->recDate->addOneData(CellValue::fromDate(pointTime(i)));
        data->dataType->addOneData(i == 1 ? 1 : 0);
        for (int c = 1; c <= data->dataValueCount(); ++c)
            data->dataValue(c)->addOneData(value(c, i));
    }
    data->hardStatus->loggerName = QStringLiteral("AB12");
    data->hardStatus->model.setModel(3);
    data->hardStatus->firmwareVersion = 1.02;
    data->setDataWindowType(0);
    return data;
}

// A black graph picture of `width` × `height` pixels at 96 dpi with a cyan
// band of `band` pixels across its middle.
inline QImage graphPicture(int width, int height, int band = 6) {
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
