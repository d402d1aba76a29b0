#include "files_ui/ScalingRangeField.h"

#include <QLabel>

#include "catalogue/Catalogue.h"
#include "display_controls/NumberField.h"
#include "screen/Twips.h"

ScalingRangeField::ScalingRangeField(QWidget* parent)
    : QWidget(parent),
      labelT(new QLabel(this)),
      topField(new NumberField(this)),
      labelB(new QLabel(this)),
      bottomField(new NumberField(this)) {
    setObjectName(QStringLiteral("Control_ScalingValue"));
    labelT->setObjectName(QStringLiteral("Label_T"));
    topField->setObjectName(QStringLiteral("Control_Top"));
    labelB->setObjectName(QStringLiteral("Label_B"));
    bottomField->setObjectName(QStringLiteral("Control_Bottom"));

    const Catalogue& l = catalogue();
    labelT->setText(l.LANG_Max());
    labelB->setText(l.LANG_Min());
    labelT->adjustSize();
    labelB->adjustSize();
    labelT->move(Twips::toPixelsX(120), Twips::toPixelsY(120));
    topField->setGeometry(Twips::toPixelRect(120, 360, 1335, 270));
    labelB->move(Twips::toPixelsX(120), Twips::toPixelsY(840));
    bottomField->setGeometry(Twips::toPixelRect(120, 1080, 1335, 270));
    resize(Twips::toPixelsX(1590), Twips::toPixelsY(1485));

    connect(topField, &NumberField::changeValue, this, &ScalingRangeField::onTopChanged);
    connect(bottomField, &NumberField::changeValue, this, &ScalingRangeField::onBottomChanged);
}

void ScalingRangeField::setValue(const ScalingRange& side) {
    topField->setNumber(side.top);
    bottomField->setNumber(side.bottom);
}

ScalingRange ScalingRangeField::value() const {
    // A text still being typed (OK pressed by its key, without leaving the
    // field) is taken first: through the pair rule it can move the other value.
    topField->number();
    bottomField->number();
    ScalingRange side;
    side.top = topField->number();
    side.bottom = bottomField->number();
    return side;
}

void ScalingRangeField::onTopChanged(double v) {
    // The lower value cannot go below the field's limit to make room: the
    // upper one stops 1 above it instead.
    constexpr double lowest = NumberField::VALUE_MIN + 1;
    if (v < lowest) {
        v = lowest;
        topField->setNumber(v);
    }
    if (v - 1 < bottomField->number()) bottomField->setNumber(v - 1);
}

void ScalingRangeField::onBottomChanged(double v) {
    constexpr double highest = NumberField::VALUE_MAX - 1;
    if (v > highest) {
        v = highest;
        bottomField->setNumber(v);
    }
    if (v + 1 > topField->number()) topField->setNumber(v + 1);
}
