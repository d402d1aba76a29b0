#include "files_ui/ScalingRangeField.h"

#include <QLabel>

#include "catalogue/Catalogue.h"
#include "core/Twips.h"
#include "display_controls/NumberField.h"

ScalingRangeField::ScalingRangeField(QWidget* parent)
    : QWidget(parent),
      Label_T(new QLabel(this)),
      topField(new NumberField(this)),
      Label_B(new QLabel(this)),
      bottomField(new NumberField(this)) {
    setObjectName(QStringLiteral("Control_ScalingValue"));
    Label_T->setObjectName(QStringLiteral("Label_T"));
    topField->setObjectName(QStringLiteral("Control_Top"));
    Label_B->setObjectName(QStringLiteral("Label_B"));
    bottomField->setObjectName(QStringLiteral("Control_Bottom"));

    const Catalogue& l = Langage();
    Label_T->setText(l.LANG_Max());
    Label_B->setText(l.LANG_Min());
    Label_T->adjustSize();
    Label_B->adjustSize();
    Label_T->move(Twips::ToPixelsX(120), Twips::ToPixelsY(120));
    topField->setGeometry(Twips::ToPixelRect(120, 360, 1335, 270));
    Label_B->move(Twips::ToPixelsX(120), Twips::ToPixelsY(840));
    bottomField->setGeometry(Twips::ToPixelRect(120, 1080, 1335, 270));
    resize(Twips::ToPixelsX(1590), Twips::ToPixelsY(1485));

    connect(topField, &NumberField::ChangeValue, this, &ScalingRangeField::onTopChanged);
    connect(bottomField, &NumberField::ChangeValue, this, &ScalingRangeField::onBottomChanged);
}

void ScalingRangeField::SetValue(const ScalingRange& side) {
    topField->SetValue_(side.Top);
    bottomField->SetValue_(side.Bottom);
}

ScalingRange ScalingRangeField::GetValue() const {
    // A text still being typed (OK pressed by its key, without leaving the
    // field) is taken first: through the pair rule it can move the other value.
    topField->GetValue_();
    bottomField->GetValue_();
    ScalingRange side;
    side.Top = topField->GetValue_();
    side.Bottom = bottomField->GetValue_();
    return side;
}

void ScalingRangeField::onTopChanged(double v) {
    // The lower value cannot go below the field's limit to make room: the
    // upper one stops 1 above it instead.
    constexpr double lowest = NumberField::VALUE_MIN + 1;
    if (v < lowest) {
        v = lowest;
        topField->SetValue_(v);
    }
    if (v - 1 < bottomField->GetValue_()) bottomField->SetValue_(v - 1);
}

void ScalingRangeField::onBottomChanged(double v) {
    constexpr double highest = NumberField::VALUE_MAX - 1;
    if (v > highest) {
        v = highest;
        bottomField->SetValue_(v);
    }
    if (v + 1 > topField->GetValue_()) topField->SetValue_(v + 1);
}
