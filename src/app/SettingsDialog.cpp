#include "app/SettingsDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "core/Twips.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"

namespace {

constexpr double OPTION_LEFT = 360;
constexpr double OPTION_TOPS[2] = {480, 960};
constexpr double OPTION_SIZE = 255;
constexpr double LABEL_GAP = 50;
constexpr double PICTURE_GAP = 100;

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AppSettingForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    TempSettingFrame = new QGroupBox(this);
    TempSettingFrame->setObjectName(QStringLiteral("TempSettingFrame"));
    const char* const units[2] = {"\u2103", "\uFF9F\uFF26"};
    for (int i = 0; i < 2; ++i) {
        TempModeOption[i] = new QRadioButton(TempSettingFrame);
        TempModeOption[i]->setObjectName(QStringLiteral("TempModeOption"));
        TempModeOption[i]->setProperty("Index", i);
        TempModeLabel[i] = new QLabel(TempSettingFrame);
        TempModeLabel[i]->setObjectName(QStringLiteral("TempModeLabel"));
        TempModeLabel[i]->setProperty("Index", i);
        TempModeUnitPicture[i] = new QLabel(QString::fromUtf8(units[i]), TempSettingFrame);
        TempModeUnitPicture[i]->setObjectName(QStringLiteral("TempModeUnitPicture"));
        TempModeUnitPicture[i]->setProperty("Index", i);
        connect(TempModeOption[i], &QRadioButton::clicked, this,
                [this, i] { TempModeOption_Click(i); });
    }
    OKCommand = new QPushButton(this);
    OKCommand->setObjectName(QStringLiteral("OKCommand"));
    OKCommand->setDefault(true);
    CancelCommand = new QPushButton(this);
    CancelCommand->setObjectName(QStringLiteral("CancelCommand"));
    connect(OKCommand, &QPushButton::clicked, this, &SettingsDialog::OKCommand_Click);
    connect(CancelCommand, &QPushButton::clicked, this, &QDialog::reject);

    Load();
}

void SettingsDialog::Load() {
    const Catalogue& l = Langage();
    setWindowTitle(l.LANG_0099());
    TempSettingFrame->setTitle(l.LANG_0074());
    TempModeLabel[0]->setText(l.LANG_0098());
    TempModeLabel[1]->setText(l.LANG_0075());
    OKCommand->setText(l.LANG_0099());
    CancelCommand->setText(l.LANG_Cancel());

    TempSettingFrame->setGeometry(Twips::ToPixelRect(120, 120, 3000, 1500));
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = TempModeOption[i];
        option->setGeometry(
            Twips::ToPixelRect(OPTION_LEFT, OPTION_TOPS[i], OPTION_SIZE, OPTION_SIZE));
        QLabel* label = TempModeLabel[i];
        label->adjustSize();
        label->move(option->geometry().right() + 1 + Twips::ToPixelsX(LABEL_GAP),
                    option->y() + (option->height() - label->height()) / 2);
        QLabel* picture = TempModeUnitPicture[i];
        picture->adjustSize();
        picture->move(label->geometry().right() + 1 + Twips::ToPixelsX(PICTURE_GAP), label->y());
    }
    OKCommand->setGeometry(Twips::ToPixelRect(360, 1800, 1200, 375));
    CancelCommand->setGeometry(Twips::ToPixelRect(1800, 1800, 1200, 375));
    setFixedSize(Twips::ToPixelsX(3240), Twips::ToPixelsY(2400));

    chosen_ = ApplicationStatus::ReadTempMode();
    TempModeOption[chosen_]->setChecked(true);
}

void SettingsDialog::TempModeOption_Click(int index) {
    chosen_ = index;
}

void SettingsDialog::OKCommand_Click() {
    // The unit applies for this run either way; the user learns that it will
    // be gone at the next start.
    if (!ApplicationStatus::SaveTempMode(chosen_))
        Platform::messages().show(Langage().LANG_0129(), MessageButtons::Ok, this);
    // The panel shows its temperatures in the new unit now, not at the next update.
    emit ApplicationStatus::Events().UpdateTarvikInfomation();
    accept();
}
