/*
 * A fixed-size modal dialog with three buttons: save the measured data, save the converted data,
 * or cancel. Each button records its choice through choose(), which closes the dialog, and
 * scalingFileType() runs the dialog and returns that choice.
 */
#include "files_ui/SaveChoiceDialog.h"

#include <QPushButton>

#include "catalogue/Catalogue.h"
#include "screen/Twips.h"

SaveChoiceDialog::SaveChoiceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_ScalingFileType"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    const Catalogue& l = catalogue();
    setWindowTitle(l.LANG_SelectSaveData());

    // Places are given in twips and turned into pixels by Twips; each button passes its own
    // constant to choose().
    auto button = [this](const char* name, const QString& caption, const QRect& place, int choice) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        connect(b, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        return b;
    };
    commandBefore = button("Command_Before", l.LANG_OriginalData(),
                           Twips::toPixelRect(120, 120, 2175, 375), BEFORE);
    commandAfter = button("Command_After", l.LANG_ConvertedData(),
                          Twips::toPixelRect(120, 600, 2175, 375), AFTER);
    commandCancel = button("Command_Cancel", l.LANG_Cancel(),
                           Twips::toPixelRect(960, 1200, 1335, 255), CANCELLED);
    // Enter takes the data as it was measured, or the button Tab moved to.
    commandBefore->setDefault(true);
    setFixedSize(Twips::toPixelsX(2430), Twips::toPixelsY(1575));
}

void SaveChoiceDialog::choose(int choice) {
    choice_ = choice;
    if (choice == CANCELLED)
        reject();
    else
        accept();
}

int SaveChoiceDialog::scalingFileType() {
    // Reset before exec so that closing by the title bar or Escape, which rejects without calling
    // choose(), returns CANCELLED, and so a second call starts fresh.
    choice_ = CANCELLED;
    exec();
    return choice_;
}
