#include "display_controls/PresentValues.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "catalogue/Catalogue.h"
#include "core/DateTimeSerial.h"
#include "core/NumberFormat.h"
#include "data/DataSet.h"
#include "data/Series.h"

namespace {

// Room between the channels' figures, and around the whole, in pixels.
constexpr int GAP = 12;
// The figures never grow beyond this many pixels, so that a tall panel does
// not turn them into a poster.
constexpr double LARGEST_VALUE_PIXELS = 48;
constexpr double SMALLEST_VALUE_PIXELS = 8;

QFont withPixelSize(QFont font, double pixels, bool bold) {
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(pixels))));
    font.setBold(bold);
    return font;
}

}  // namespace

PresentValues::PresentValues(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PresentValues"));
}

PresentValues::~PresentValues() = default;

void PresentValues::setData(std::shared_ptr<DataSet> data) {
    if (data_) disconnect(data_.get(), nullptr, this, nullptr);
    data_ = std::move(data);
    // A repaint asked for is merged with any other before the next frame,
    // however fast the points come.
    if (data_) connect(data_.get(), &DataSet::dataAdded, this, [this] { update(); });
    update();
}

void PresentValues::setLive(bool live) {
    live_ = live;
    update();
}

QString PresentValues::caption() const {
    return live_ ? catalogue().LANG_0188() : catalogue().LANG_0189();
}

QString PresentValues::timeText() const {
    if (!data_ || data_->size() < 1) return QString();
    return DateTimeSerial::format(data_->recDate->baseValue(data_->size()).toDouble(),
                                  catalogue().LANG_0025());
}

QList<PresentValues::Reading> PresentValues::readings() const {
    QList<Reading> out;
    if (!data_) return out;
    const int newest = data_->size();
    for (int c = 1; c <= data_->dataValueCount(); ++c) {
        const std::shared_ptr<Series> channel = data_->dataValue(c);
        // The value as the list shows it: converted, to the channel's digit.
        const QString value = newest < 1
                                  ? QString()
                                  : NumberFormat::format(channel->convertedValue(newest).toDouble(),
                                                         channel->digitFormat());
        out.append({channel->kind.name(), value, channel->kind.unit()});
    }
    return out;
}

void PresentValues::paintEvent(QPaintEvent*) {
    const QList<Reading> figures = readings();
    if (figures.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink =
        palette().color(live_ ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    p.setPen(ink);

    // The caption and the time of the point on the first line, then one
    // column per channel: its name above, the value large with its unit.
    const QFont base = font();
    const QFont captionFont = withPixelSize(base, QFontMetricsF(base).height() * 0.95, true);
    const QFont timeFont = withPixelSize(base, QFontMetricsF(base).height() * 0.95, false);
    const QFontMetricsF captionMetrics(captionFont);
    const QRectF area = QRectF(rect()).adjusted(GAP / 2.0, 0, -GAP / 2.0, 0);
    double y = 0;
    // Where the line is short, the caption gives way to the time.
    const QString time = timeText();
    const double timeWidth = QFontMetricsF(timeFont).horizontalAdvance(time);
    const QString title = captionMetrics.elidedText(caption(), Qt::ElideRight,
                                                    std::max(0.0, area.width() - timeWidth - GAP));
    p.setFont(captionFont);
    p.drawText(QPointF(area.left(), y + captionMetrics.ascent()), title);
    p.setFont(timeFont);
    p.drawText(
        QPointF(area.left() + (title.isEmpty() ? 0 : captionMetrics.horizontalAdvance(title) + GAP),
                y + captionMetrics.ascent()),
        time);
    y += captionMetrics.height() + 2;

    const int count = static_cast<int>(figures.size());
    const QFont nameFont = withPixelSize(base, QFontMetricsF(base).height() * 0.9, false);
    const QFontMetricsF nameMetrics(nameFont);
    double nameWidth = 0;
    for (const Reading& r : figures)
        nameWidth = std::max(nameWidth, nameMetrics.horizontalAdvance(r.name));

    // The largest size at which every figure with its unit fits `width` and
    // `room` in height, one size for all channels.
    const auto fitting = [&](double width, double room) {
        double pixels = std::clamp(room / 1.2, SMALLEST_VALUE_PIXELS, LARGEST_VALUE_PIXELS);
        for (; pixels > SMALLEST_VALUE_PIXELS; pixels -= 1) {
            const QFontMetricsF value(withPixelSize(base, pixels, true));
            const QFontMetricsF unit(withPixelSize(base, pixels * 0.5, false));
            bool fits = value.height() <= room + 1;
            for (const Reading& r : figures)
                fits =
                    fits &&
                    value.horizontalAdvance(r.value) + unit.horizontalAdvance(r.unit) + 4 <= width;
            if (fits) break;
        }
        return pixels;
    };
    // Side by side, each name above its figure; or one channel a line, the
    // name before it: whichever lets the figures be larger in the room left.
    const double columnWidth = (area.width() - GAP * (count - 1)) / count;
    const double columnRoom = height() - y - nameMetrics.height() - 2;
    const double lineHeight = (height() - y - 2) / count;
    const double lineWidth = area.width() - nameWidth - GAP;
    if (std::min(columnWidth, lineWidth) < 4 || std::min(columnRoom, lineHeight) < 4) return;
    const double columnPixels = fitting(columnWidth, columnRoom);
    const double linePixels = fitting(lineWidth, lineHeight);
    const bool lines = count > 1 && linePixels > columnPixels;

    const QFont valueFont = withPixelSize(base, lines ? linePixels : columnPixels, true);
    const QFont unitFont = withPixelSize(base, (lines ? linePixels : columnPixels) * 0.5, false);
    const QFontMetricsF valueMetrics(valueFont);
    const QFontMetricsF unitMetrics(unitFont);
    // Figures line up on the right, the unit after them.
    const auto drawFigure = [&](const Reading& r, double right, double baseline) {
        const double unitWidth = unitMetrics.horizontalAdvance(r.unit);
        const double valueRight = right - unitWidth - (r.unit.isEmpty() ? 0 : 4);
        p.setFont(valueFont);
        p.drawText(QPointF(valueRight - valueMetrics.horizontalAdvance(r.value), baseline),
                   r.value);
        p.setFont(unitFont);
        p.drawText(QPointF(right - unitWidth, baseline), r.unit);
    };

    // On lines, the figures end where the widest of them ends, near their
    // names rather than across the room.
    double figureWidth = 0;
    for (const Reading& r : figures)
        figureWidth = std::max(figureWidth, valueMetrics.horizontalAdvance(r.value) +
                                                unitMetrics.horizontalAdvance(r.unit) + 4);
    const double linesRight = area.left() + nameWidth + GAP + figureWidth;

    for (int i = 0; i < count; ++i) {
        const Reading& r = figures[i];
        if (lines) {
            const double top = y + i * lineHeight;
            const double baseline =
                top + (lineHeight + valueMetrics.ascent() - valueMetrics.descent()) / 2;
            p.setFont(nameFont);
            p.drawText(QPointF(area.left(), baseline), r.name);
            drawFigure(r, linesRight, baseline);
            continue;
        }
        const double left = area.left() + i * (columnWidth + GAP);
        if (i > 0) {
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(QPointF(left - GAP / 2.0, y), QPointF(left - GAP / 2.0, height() - 2));
            p.setPen(ink);
        }
        p.setFont(nameFont);
        p.drawText(QPointF(left, y + nameMetrics.ascent()),
                   nameMetrics.elidedText(r.name, Qt::ElideRight, columnWidth));
        drawFigure(r, left + columnWidth, y + nameMetrics.height() + valueMetrics.ascent());
    }
}
