/*
 * Keeps one guarded pointer to the main window, which start-up sets, and offers small window
 * operations around it: centring a window on the main window's work area, opening the LANG_0018
 * address through the platform shell, swapping which of two named pictures is visible, and
 * refilling a combo box with interval texts. Until SetMainWindow has named a window, centring does
 * nothing.
 */
#include "app/WindowHelpers.h"

#include <QComboBox>
#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include "app/ApplicationStatus.h"
#include "catalogue/Class_LangageJapanese.h"
#include "link/StatusCopies.h"
#include "platform/Platform.h"
#include "platform/ShellOpen.h"

namespace WindowHelpers {

namespace {

// A function-local static, made on first call. Because it is a QPointer, it reads as null once the
// main window is destroyed, and centring then returns early.
QPointer<QWidget>& mainWindow() {
    static QPointer<QWidget> main;
    return main;
}

}  // namespace

void SetMainWindow(QWidget* main) {
    mainWindow() = main;
}

void CentreInMainWindow(QWidget* window) {
    const QWidget* main = mainWindow();
    if (!window || !main) return;
    // With an MDI area inside, its viewport is the reference; otherwise the whole main window is.
    // Example: a client of 800×600 and a window of 400×300 give (200, 150), and a window larger
    // than the client gets negative offsets.
    const auto* area = main->findChild<const QMdiArea*>();
    const QWidget* client = area ? area->viewport() : main;
    const QPoint centred((client->width() - window->width()) / 2,
                         (client->height() - window->height()) / 2);
    // A dialog is a window of its own, placed on the screen; a child window
    // is placed in the work area.
    window->move(window->isWindow() ? client->mapToGlobal(centred) : centred);
}

void OpenMakerWebPage(QWidget* owner) {
    Platform::shell().open(Langage().LANG_0018(), owner);
}

void ShowTarvikImage(QWidget* window) {
    if (!window) return;
    // Both pictures are found by object name, so renaming either child breaks the swap. A missing
    // child is skipped.
    if (QWidget* dovra = window->findChild<QWidget*>(QStringLiteral("DovraImage"))) dovra->hide();
    if (QWidget* tarvik = window->findChild<QWidget*>(QStringLiteral("TarvikImage")))
        tarvik->show();
}

void FillIntervalList(QComboBox* list, int unit) {
    if (!list) return;
    // The list is cleared first, so refilling it for another unit replaces the entries instead of
    // adding to them.
    list->clear();
    list->addItems(ApplicationStatus::IntervalListTexts(unit));
}

}  // namespace WindowHelpers
