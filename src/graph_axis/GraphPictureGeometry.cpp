/*
 * Turns a channel picture's pixel size and fonts into the measurements the time and value axes
 * need, and hands them to the axes in order. It also builds the transform from the axes' picture
 * coordinates to pixels. measureGraphPicture feeds setPictureGeometry, and pictureTransform then
 * reads what that stored on the axes.
 */
#include "graph_axis/GraphPictureGeometry.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include "catalogue/Catalogue.h"
#include "graph_axis/TimeAxis.h"
#include "graph_axis/ValueAxis.h"

GraphPictureMetrics measureGraphPicture(QSizeF size, const QFont& presentFont,
                                        const QFont& labelFont, const QPaintDevice* device) {
    // Measured on the paint device when one is given, so that the sizes match its resolution.
    const QFontMetricsF present =
        device ? QFontMetricsF(presentFont, device) : QFontMetricsF(presentFont);
    const QFontMetricsF label =
        device ? QFontMetricsF(labelFont, device) : QFontMetricsF(labelFont);
    GraphPictureMetrics m;
    m.width = size.width();
    m.height = size.height();
    m.charWidth = present.horizontalAdvance(QStringLiteral("A"));
    m.charHeight = present.height();
    m.dateLabelWidth = present.horizontalAdvance(catalogue().LANG_0004());
    m.digitsHeight = label.height();
    return m;
}

bool setPictureGeometry(TimeAxis& date, ValueAxis& value, const GraphPictureMetrics& picture) {
    // The base date is set unconditionally first; && then stops at the first step that returns
    // false, and the later steps are not run.
    date.baseDateSet();
    return date.moniDateSet(picture.width, picture.charWidth) &&
           date.dateLevelSet(picture.width, picture.dateLabelWidth) &&
           value.moniValSet(picture.height, picture.charHeight) &&
           value.valLevelSet(picture.height, picture.digitsHeight);
}

std::optional<QTransform> pictureTransform(const TimeAxis& date, const ValueAxis& value,
                                           QSizeF size) {
    const double timeSpan = date.pictureEnd - date.pictureStart;
    const double valueSpan = value.pictureTop - value.pictureBottom;
    // Written as !(x > 0) so that a not-a-number span or size is refused too.
    if (!(timeSpan > 0) || !(valueSpan > 0) || !(size.width() > 0) || !(size.height() > 0)) {
        return std::nullopt;
    }
    const double sx = size.width() / timeSpan;
    const double sy = size.height() / valueSpan;
    const double dx = (date.origin - date.pictureStart) * sx;
    const double dy = value.pictureTop * sy;
    // x maps pictureStart − origin to pixel 0, and y is flipped so that pictureTop lands at pixel
    // 0 and pictureBottom at the height. Example: a time span of 10 on 500 pixels gives sx = 50.
    return QTransform(sx, 0, 0, -sy, dx, dy);
}
