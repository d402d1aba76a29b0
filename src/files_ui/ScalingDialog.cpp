#include "files_ui/ScalingDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "catalogue/Catalogue.h"
#include "core/Twips.h"
#include "data/DataKind.h"
#include "files/DataFile.h"
#include "files_ui/ScalingRangeField.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"

namespace {

// A right-pointing arrow between the two frames.
QPixmap ArrowPicture() {
    QPixmap pm(66, 50);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 15);
    arrow.lineTo(36, 15);
    arrow.lineTo(36, 2);
    arrow.lineTo(64, 25);
    arrow.lineTo(36, 48);
    arrow.lineTo(36, 35);
    arrow.lineTo(2, 35);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(40, 60, 120), 2));
    p.setBrush(QColor(90, 130, 210));
    p.drawPath(arrow);
    return pm;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, double left, double top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    label->move(Twips::ToPixelsX(left), Twips::ToPixelsY(top));
    return label;
}

QLabel* BorderedLabel(QWidget* parent, const char* name, double left, double top) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Names and units are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Twips::ToPixelRect(left, top, 1275, 240));
    return label;
}

QLineEdit* TextBox(QWidget* parent, const char* name, double left, double top) {
    auto* text = new QLineEdit(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setGeometry(Twips::ToPixelRect(left, top, 1335, 270));
    return text;
}

}  // namespace

ScalingDialog::ScalingDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_Scaling"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    const Catalogue& l = Langage();
    setWindowTitle(l.LANG_ConvertData_T());

    Check_Enabled = new QCheckBox(l.LANG_ConvertData_D(), this);
    Check_Enabled->setObjectName(QStringLiteral("Check_Enabled"));
    Check_Enabled->setGeometry(Twips::ToPixelRect(240, 120, 1935, 300));

    Frame_Measurements = new QGroupBox(l.LANG_Before(), this);
    Frame_Measurements->setObjectName(QStringLiteral("Frame_Measurements"));
    Frame_Measurements->setGeometry(Twips::ToPixelRect(240, 600, 1815, 3015));
    Label_T_M_N = Caption(Frame_Measurements, "Label_T_M_N", l.LANG_Name(), 240, 240);
    Label_M_Name = BorderedLabel(Frame_Measurements, "Label_M_Name", 240, 480);
    Label_T_M_U = Caption(Frame_Measurements, "Label_T_M_U", l.LANG_Unit(), 240, 840);
    Label_M_Unit = BorderedLabel(Frame_Measurements, "Label_M_Unit", 240, 1080);
    measuredRange = new ScalingRangeField(Frame_Measurements);
    measuredRange->setObjectName(QStringLiteral("Control_Measurements"));
    measuredRange->setGeometry(Twips::ToPixelRect(120, 1440, 1575, 1455));

    Frame_Scaling = new QGroupBox(l.LANG_After(), this);
    Frame_Scaling->setObjectName(QStringLiteral("Frame_Scaling"));
    Frame_Scaling->setGeometry(Twips::ToPixelRect(2760, 600, 1815, 3015));
    Label_T_S_N = Caption(Frame_Scaling, "Label_T_S_N", l.LANG_Name(), 240, 240);
    Text_S_Name = TextBox(Frame_Scaling, "Text_S_Name", 240, 480);
    Label_T_S_U = Caption(Frame_Scaling, "Label_T_S_U", l.LANG_Unit(), 240, 840);
    Text_S_Unit = TextBox(Frame_Scaling, "Text_S_Unit", 240, 1080);
    scaledRange = new ScalingRangeField(Frame_Scaling);
    scaledRange->setObjectName(QStringLiteral("Control_Scaling"));
    scaledRange->setGeometry(Twips::ToPixelRect(120, 1440, 1455, 1455));

    Image_Arrow = new QLabel(this);
    Image_Arrow->setObjectName(QStringLiteral("Image_Arrow"));
    Image_Arrow->setPixmap(ArrowPicture());
    Image_Arrow->setScaledContents(true);
    Image_Arrow->setGeometry(Twips::ToPixelRect(2160, 1800, 495, 375));

    Command_OK = new QPushButton(l.LANG_OK(), this);
    Command_OK->setObjectName(QStringLiteral("Command_OK"));
    Command_OK->setGeometry(Twips::ToPixelRect(2640, 3960, 855, 375));
    Command_OK->setDefault(true);
    Command_Cancel = new QPushButton(l.LANG_Cancel(), this);
    Command_Cancel->setObjectName(QStringLiteral("Command_Cancel"));
    Command_Cancel->setGeometry(Twips::ToPixelRect(3720, 3960, 855, 375));
    setFixedSize(Twips::ToPixelsX(4860), Twips::ToPixelsY(4455));

    connect(Check_Enabled, &QCheckBox::clicked, this, &ScalingDialog::Check_Enabled_Click);
    connect(Text_S_Name, &QLineEdit::textChanged, this,
            [this] { Text_Change(Text_S_Name, acceptedName_); });
    connect(Text_S_Unit, &QLineEdit::textChanged, this,
            [this] { Text_Change(Text_S_Unit, acceptedUnit_); });
    connect(Command_OK, &QPushButton::clicked, this, [this] {
        pressed_ = 1;
        accept();
    });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] {
        pressed_ = 0;
        reject();
    });
}

void ScalingDialog::Fill(const ChannelScaling& scaling) {
    measuredRange->SetValue(scaling.Measurements);
    Label_M_Unit->setText(scaling.Measurements.Unit);
    Label_M_Name->setText(scaling.Measurements.Name);
    scaledRange->SetValue(scaling.SCALING);
    // What is stored is shown as it is; only typing is checked.
    loading_ = true;
    Text_S_Unit->setText(scaling.SCALING.Unit);
    Text_S_Name->setText(scaling.SCALING.Name);
    loading_ = false;
    acceptedUnit_ = Text_S_Unit->text();
    acceptedName_ = Text_S_Name->text();
    Check_Enabled->setChecked(scaling.Enabled);
    Check_Enabled_Click();
}

void ScalingDialog::Text_Change(QLineEdit* box, QString& accepted) {
    if (loading_) return;
    const QString unwritable = DataFile::UnwritableCharacters(box->text());
    if (unwritable.isEmpty()) {
        accepted = box->text();
        return;
    }
    loading_ = true;
    box->setText(accepted);
    loading_ = false;
    Platform::messages().show(Langage().LANG_0136() + QStringLiteral("\r\n\r\n") + unwritable,
                              MessageButtons::Ok, this);
}

void ScalingDialog::Check_Enabled_Click() {
    const bool enabled = Check_Enabled->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{
             Image_Arrow, Frame_Measurements, Frame_Scaling, Label_M_Name, Label_M_Unit,
             measuredRange, Text_S_Name, Text_S_Unit, scaledRange})
        w->setEnabled(enabled);
}

void ScalingDialog::done(int r) {
    ScalingRange measurements = measuredRange->GetValue();
    measurements.Name = Label_M_Name->text();
    measurements.Unit = Label_M_Unit->text();
    ScalingRange scaling = scaledRange->GetValue();
    scaling.Name = Text_S_Name->text();
    scaling.Unit = Text_S_Unit->text();
    result_.SetData(measurements, scaling, Check_Enabled->isChecked());
    QDialog::done(r);
}

bool ScalingDialog::IsChanged(const ChannelScaling& old, const ChannelScaling& now) {
    auto sideChanged = [](const ScalingRange& a, const ScalingRange& b) {
        return a.Name != b.Name || a.Unit != b.Unit || a.Top != b.Top || a.Bottom != b.Bottom;
    };
    return old.Enabled != now.Enabled || sideChanged(old.Measurements, now.Measurements) ||
           sideChanged(old.SCALING, now.SCALING);
}

bool ScalingDialog::SetData(DataKind& kind) {
    if (!kind.ScalingValue) return false;
    const ChannelScaling old = *kind.ScalingValue;
    const ChannelScaling working = old.GetDeepCopy();
    pressed_ = 0;
    Fill(working);
    exec();
    if (pressed_ != 1 || !IsChanged(old, result_)) return false;
    kind.ScalingValue = result_;
    // The conversion applies now either way; the user learns that it will be
    // gone at the next start.
    if (!kind.ScalingValueSave_())
        Platform::messages().show(Langage().LANG_0129(), MessageButtons::Ok, parentWidget());
    return true;
}
