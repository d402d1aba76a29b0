#include "files_ui/SaveChoiceDialog.h"

#include <QPushButton>

#include "catalogue/Catalogue.h"
#include "core/Twips.h"

SaveChoiceDialog::SaveChoiceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_ScalingFileType"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    const Catalogue& l = Langage();
    setWindowTitle(l.LANG_SelectSaveData());

    auto button = [this](const char* name, const QString& caption, const QRect& place, int choice) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        connect(b, &QPushButton::clicked, this, [this, choice] { Choose(choice); });
        return b;
    };
    Command_Before = button("Command_Before", l.LANG_OriginalData(),
                            Twips::ToPixelRect(120, 120, 2175, 375), BEFORE);
    Command_After = button("Command_After", l.LANG_ConvertedData(),
                           Twips::ToPixelRect(120, 600, 2175, 375), AFTER);
    Command_Cancel = button("Command_Cancel", l.LANG_Cancel(),
                            Twips::ToPixelRect(960, 1200, 1335, 255), CANCELLED);
    // Enter takes the data as it was measured, or the button Tab moved to.
    Command_Before->setDefault(true);
    setFixedSize(Twips::ToPixelsX(2430), Twips::ToPixelsY(1575));
}

void SaveChoiceDialog::Choose(int choice) {
    choice_ = choice;
    if (choice == CANCELLED)
        reject();
    else
        accept();
}

int SaveChoiceDialog::GetScalingFileType() {
    choice_ = CANCELLED;
    exec();
    return choice_;
}
