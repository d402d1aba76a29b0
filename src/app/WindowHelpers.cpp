#include "app/WindowHelpers.h"

#include <QComboBox>
#include <QMdiArea>
#include <QWidget>

#include "app/ApplicationStatus.h"
#include "app/MainForm.h"
#include "catalogue/Class_LangageJapanese.h"
#include "platform/Platform.h"
#include "platform/ShellOpen.h"

namespace WindowHelpers {

void CentreInMainWindow(QWidget* window) {
    const MainForm* main = MainForm::instance();
    if (!window || !main) return;
    const QWidget* client = main->mdiArea() ? main->mdiArea()->viewport() : main;
    window->move((client->width() - window->width()) / 2,
                 (client->height() - window->height()) / 2);
}

void OpenMakerWebPage(QWidget* owner) { Platform::shell().open(Langage().LANG_0018(), owner); }

void ShowTarvikImage(QWidget* window) {
    if (!window) return;
    if (QWidget* dovra = window->findChild<QWidget*>(QStringLiteral("DovraImage"))) dovra->hide();
    if (QWidget* tarvik = window->findChild<QWidget*>(QStringLiteral("TarvikImage"))) tarvik->show();
}

void FillIntervalList(QComboBox* list, int unit) {
    if (!list) return;
    list->clear();
    list->addItems(ApplicationStatus::IntervalListTexts(unit));
}

}  // namespace WindowHelpers
