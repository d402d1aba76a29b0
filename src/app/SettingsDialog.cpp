/*
 * Builds a modal dialog with two groups of radio buttons: two temperature units and three
 * languages. load() sets the texts and the twip-based layout, then checks the stored choices.
 * Clicks only update chosen_ and language_. OK saves both choices, shows messages about the
 * language change or a failed save, broadcasts the information update and accepts. Cancel rejects
 * without saving anything.
 */
#include "app/SettingsDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "catalogue/Catalogue.h"
#include "core/ApplicationEvents.h"
#include "core/ApplicationStatus.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "screen/Twips.h"

namespace {

// Positions and sizes in twips, converted to pixels by Twips in load().
constexpr double OPTION_LEFT = 360;
constexpr double OPTION_TOPS[2] = {480, 960};
constexpr double OPTION_SIZE = 255;
constexpr double LABEL_GAP = 50;
constexpr double PICTURE_GAP = 100;
constexpr double FRAME_WIDTH = 4200;
constexpr double LANGUAGE_TOPS[3] = {420, 780, 1140};

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AppSettingForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    tempSettingFrame = new QGroupBox(this);
    tempSettingFrame->setObjectName(QStringLiteral("TempSettingFrame"));
    // Unit texts shown beside the labels of options 0 and 1.
    const char* const units[2] = {"\u2103", "\uFF9F\uFF26"};
    for (int i = 0; i < 2; ++i) {
        tempModeOption[i] = new QRadioButton(tempSettingFrame);
        tempModeOption[i]->setObjectName(QStringLiteral("TempModeOption"));
        // All controls of a kind share one object name; the Index property tells them apart.
        tempModeOption[i]->setProperty("Index", i);
        tempModeLabel[i] = new QLabel(tempSettingFrame);
        tempModeLabel[i]->setObjectName(QStringLiteral("TempModeLabel"));
        tempModeLabel[i]->setProperty("Index", i);
        tempModeUnitPicture[i] = new QLabel(QString::fromUtf8(units[i]), tempSettingFrame);
        tempModeUnitPicture[i]->setObjectName(QStringLiteral("TempModeUnitPicture"));
        tempModeUnitPicture[i]->setProperty("Index", i);
        // i is captured by value, so each button reports its own index.
        connect(tempModeOption[i], &QRadioButton::clicked, this,
                [this, i] { onTempModeOptionClicked(i); });
    }
    languageFrame = new QGroupBox(this);
    languageFrame->setObjectName(QStringLiteral("LanguageFrame"));
    for (int i = 0; i < 3; ++i) {
        languageOption[i] = new QRadioButton(languageFrame);
        languageOption[i]->setObjectName(QStringLiteral("LanguageOption"));
        languageOption[i]->setProperty("Index", i);
        // The language index is stored directly; nothing else changes until OK.
        connect(languageOption[i], &QRadioButton::clicked, this, [this, i] { language_ = i; });
    }
    okCommand = new QPushButton(this);
    okCommand->setObjectName(QStringLiteral("OKCommand"));
    // As the default button, OK is triggered by Enter.
    okCommand->setDefault(true);
    cancelCommand = new QPushButton(this);
    cancelCommand->setObjectName(QStringLiteral("CancelCommand"));
    connect(okCommand, &QPushButton::clicked, this, &SettingsDialog::onOKCommandClicked);
    connect(cancelCommand, &QPushButton::clicked, this, &QDialog::reject);

    // Called last, because load() sets texts and geometry on every widget created above.
    load();
}

void SettingsDialog::load() {
    const Catalogue& l = catalogue();
    setWindowTitle(l.LANG_0099());
    tempSettingFrame->setTitle(l.LANG_0074());
    tempModeLabel[0]->setText(l.LANG_0098());
    tempModeLabel[1]->setText(l.LANG_0075());
    languageFrame->setTitle(l.LANG_0173());
    // Each language by its own name, as a user who reads only it looks for it.
    const QString languageNames[3] = {l.LANG_0174(), QStringLiteral("日本語"),
                                      QStringLiteral("English")};
    for (int i = 0; i < 3; ++i) {
        languageOption[i]->setText(languageNames[i]);
        // Each language option is FRAME_WIDTH - 480 = 3720 twips wide.
        languageOption[i]->setGeometry(
            Twips::toPixelRect(OPTION_LEFT, LANGUAGE_TOPS[i], FRAME_WIDTH - 480, 300));
    }
    okCommand->setText(l.LANG_0099());
    cancelCommand->setText(l.LANG_Cancel());

    // Both frames span 120 to 4320 twips across, the second one 120 twips below the first.
    tempSettingFrame->setGeometry(Twips::toPixelRect(120, 120, FRAME_WIDTH, 1500));
    languageFrame->setGeometry(Twips::toPixelRect(120, 1740, FRAME_WIDTH, 1500));
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = tempModeOption[i];
        option->setGeometry(
            Twips::toPixelRect(OPTION_LEFT, OPTION_TOPS[i], OPTION_SIZE, OPTION_SIZE));
        QLabel* label = tempModeLabel[i];
        // Sized to its text first, so it can be placed right of the option and centred on it
        // vertically; a 17 px option and a 13 px label give an offset of 2 px.
        label->adjustSize();
        label->move(option->geometry().right() + 1 + Twips::toPixelsX(LABEL_GAP),
                    option->y() + (option->height() - label->height()) / 2);
        QLabel* picture = tempModeUnitPicture[i];
        picture->adjustSize();
        // The unit text follows the label after PICTURE_GAP, on the same top line.
        picture->move(label->geometry().right() + 1 + Twips::toPixelsX(PICTURE_GAP), label->y());
    }
    // OK spans 1680 to 2880 twips and Cancel 3120 to 4320, so Cancel's right edge lines up with
    // the frames.
    okCommand->setGeometry(Twips::toPixelRect(FRAME_WIDTH - 2520, 3420, 1200, 375));
    cancelCommand->setGeometry(Twips::toPixelRect(FRAME_WIDTH - 1080, 3420, 1200, 375));
    // 4440 twips wide: the frames plus a 120-twip margin on each side.
    setFixedSize(Twips::toPixelsX(FRAME_WIDTH + 240), Twips::toPixelsY(4020));

    // The stored values index the option arrays directly, so they must be 0–1 and 0–2.
    chosen_ = ApplicationStatus::readTempMode();
    tempModeOption[chosen_]->setChecked(true);
    language_ = ApplicationStatus::readLanguageChoice();
    languageOption[language_]->setChecked(true);
}

void SettingsDialog::onTempModeOptionClicked(int index) {
    chosen_ = index;
}

void SettingsDialog::onOKCommandClicked() {
    // The unit applies for this run either way; the user learns that it will
    // be gone at the next start.
    bool kept = ApplicationStatus::saveTempMode(chosen_);
    if (language_ != ApplicationStatus::readLanguageChoice()) {
        // The save is called before the && so it runs even when the unit save already failed.
        kept = ApplicationStatus::saveLanguageChoice(language_) && kept;
        // In the language chosen, which the user may read better.
        const Language next = ApplicationStatus::interfaceLanguage();
        // The catalogue of the newly chosen language is used for this message.
        Platform::messages().show(catalogue(next).LANG_0175(), MessageButtons::Ok, this);
    }
    // One message covers a failure of either save.
    if (!kept) Platform::messages().show(catalogue().LANG_0129(), MessageButtons::Ok, this);
    // The panel shows its temperatures in the new unit now, not at the next update.
    emit ApplicationStatus::events().updateTarvikInformation();
    accept();
}
