#include "graph_axis/GraphPictureGeometry.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include "catalogue/Catalogue.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

GraphPictureMetrics MeasureGraphPicture(QSizeF size, const QFont& presentFont,
                                        const QFont& labelFont, const QPaintDevice* device) {
    const QFontMetricsF present =
        device ? QFontMetricsF(presentFont, device) : QFontMetricsF(presentFont);
    const QFontMetricsF label =
        device ? QFontMetricsF(labelFont, device) : QFontMetricsF(labelFont);
    GraphPictureMetrics m;
    m.Width = size.width();
    m.Height = size.height();
    m.CharWidth = present.horizontalAdvance(QStringLiteral("A"));
    m.CharHeight = present.height();
    m.DateLabelWidth = present.horizontalAdvance(Langage().LANG_0004());
    m.DigitsHeight = label.height();
    return m;
}

bool SetPictureGeometry(TimeAxis& date, ValueAxis& value, const GraphPictureMetrics& picture) {
    date.Base_Date_Set();
    return date.Moni_Date_Set(picture.Width, picture.CharWidth) &&
           date.Date_Level_Set(picture.Width, picture.DateLabelWidth) &&
           value.Moni_Val_Set(picture.Height, picture.CharHeight) &&
           value.Val_Level_Set(picture.Height, picture.DigitsHeight);
}

std::optional<QTransform> PictureTransform(const TimeAxis& date, const ValueAxis& value,
                                           QSizeF size) {
    const double timeSpan = date.SUB_DATE_MONI_RIGHT - date.SUB_DATE_MONI_LEFT;
    const double valueSpan = value.SUB_DATA_MONI_TOP - value.SUB_DATA_MONI_BOTTOM;
    if (!(timeSpan > 0) || !(valueSpan > 0) || !(size.width() > 0) || !(size.height() > 0)) {
        return std::nullopt;
    }
    const double sx = size.width() / timeSpan;
    const double sy = size.height() / valueSpan;
    const double dx = (date.SUB_DATE_BASE_DATE - date.SUB_DATE_MONI_LEFT) * sx;
    const double dy = value.SUB_DATA_MONI_TOP * sy;
    return QTransform(sx, 0, 0, -sy, dx, dy);
}
