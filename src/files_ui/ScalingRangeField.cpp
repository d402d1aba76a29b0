#include "files_ui/ScalingRangeField.h"

#include <QLabel>

#include "core/Twips.h"
#include "catalogue/Catalogue.h"
#include "display_controls/NumberField.h"

ScalingRangeField::ScalingRangeField(QWidget* parent)
    : QWidget(parent),
      Label_T(new QLabel(this)),
      Control_Top(new NumberField(this)),
      Label_B(new QLabel(this)),
      Control_Bottom(new NumberField(this)) {
    setObjectName(QStringLiteral("Control_ScalingValue"));
    Label_T->setObjectName(QStringLiteral("Label_T"));
    Control_Top->setObjectName(QStringLiteral("Control_Top"));
    Label_B->setObjectName(QStringLiteral("Label_B"));
    Control_Bottom->setObjectName(QStringLiteral("Control_Bottom"));

    const Catalogue& l = Langage();
    Label_T->setText(l.LANG_Max());
    Label_B->setText(l.LANG_Min());
    Label_T->adjustSize();
    Label_B->adjustSize();
    Label_T->move(Twips::ToPixelsX(120), Twips::ToPixelsY(120));
    Control_Top->setGeometry(Twips::ToPixelRect(120, 360, 1335, 270));
    Label_B->move(Twips::ToPixelsX(120), Twips::ToPixelsY(840));
    Control_Bottom->setGeometry(Twips::ToPixelRect(120, 1080, 1335, 270));
    resize(Twips::ToPixelsX(1590), Twips::ToPixelsY(1485));

    connect(Control_Top, &NumberField::ChangeValue, this,
            &ScalingRangeField::Control_Top_ChangeValue);
    connect(Control_Bottom, &NumberField::ChangeValue, this,
            &ScalingRangeField::Control_Bottom_ChangeValue);
}

void ScalingRangeField::SetValue(const ScalingRange& side) {
    Control_Top->SetValue_(side.Top);
    Control_Bottom->SetValue_(side.Bottom);
}

ScalingRange ScalingRangeField::GetValue() const {
    // A text still being typed (OK pressed by its key, without leaving the
    // field) is taken first: through the pair rule it can move the other value.
    Control_Top->GetValue_();
    Control_Bottom->GetValue_();
    ScalingRange side;
    side.Top = Control_Top->GetValue_();
    side.Bottom = Control_Bottom->GetValue_();
    return side;
}

void ScalingRangeField::Control_Top_ChangeValue(double v) {
    // The lower value cannot go below the field's limit to make room: the
    // upper one stops 1 above it instead.
    constexpr double lowest = NumberField::VALUE_MIN + 1;
    if (v < lowest) {
        v = lowest;
        Control_Top->SetValue_(v);
    }
    if (v - 1 < Control_Bottom->GetValue_()) Control_Bottom->SetValue_(v - 1);
}

void ScalingRangeField::Control_Bottom_ChangeValue(double v) {
    constexpr double highest = NumberField::VALUE_MAX - 1;
    if (v > highest) {
        v = highest;
        Control_Bottom->SetValue_(v);
    }
    if (v + 1 > Control_Top->GetValue_()) Control_Top->SetValue_(v + 1);
}
