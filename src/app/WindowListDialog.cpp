/*
 * A modal dialog that lists window captions and keeps a guarded pointer to each listed window in
 * the same row order. On OK or a double-click it raises the chosen window. setWindows fills the
 * list and the pointer list together. windowListUpdate adds exec(), so it returns only when the
 * dialog closes.
 */
#include "app/WindowListDialog.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "catalogue/Catalogue.h"
#include "screen/Twips.h"

namespace {

// An MDI sub-window is activated through its own area. Any other widget, or a sub-window that is
// not in an area, is raised and activated as a top-level window.
void bringToFront(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->mdiArea()) {
        sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    w->raise();
    w->activateWindow();
}

}  // namespace

WindowListDialog::WindowListDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WindowSelectForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(catalogue().LANG_0035());

    windowList = new QListWidget(this);
    windowList->setObjectName(QStringLiteral("WindowList"));
    windowList->setSelectionMode(QAbstractItemView::SingleSelection);
    windowList->setGeometry(Twips::toPixelRect(120, 120, 4200, 2400));
    okCommand = new QPushButton(catalogue().LANG_OK(), this);
    okCommand->setObjectName(QStringLiteral("OKCommand"));
    okCommand->setGeometry(Twips::toPixelRect(720, 2700, 1200, 375));
    okCommand->setDefault(true);
    cancelCommand = new QPushButton(catalogue().LANG_Cancel(), this);
    cancelCommand->setObjectName(QStringLiteral("CancelCommand"));
    cancelCommand->setGeometry(Twips::toPixelRect(2520, 2700, 1200, 375));
    setFixedSize(Twips::toPixelsX(4440), Twips::toPixelsY(3240));

    connect(okCommand, &QPushButton::clicked, this, &WindowListDialog::onOKCommandClicked);
    connect(windowList, &QListWidget::itemDoubleClicked, this,
            &WindowListDialog::onOKCommandClicked);
    connect(cancelCommand, &QPushButton::clicked, this, &QDialog::reject);
}

// Rows and pointers are appended together, so row i of the list always names windows_[i]. A null
// window still takes a row, with an empty caption. An empty list leaves nothing selected, and OK
// then only closes the dialog.
void WindowListDialog::setWindows(const QList<QWidget*>& windows) {
    windows_.clear();
    windowList->clear();
    for (QWidget* w : windows) {
        windows_.append(w);
        windowList->addItem(w ? w->windowTitle() : QString());
    }
    if (windowList->count() > 0) windowList->setCurrentRow(0);
}

void WindowListDialog::windowListUpdate(const QList<QWidget*>& windows) {
    setWindows(windows);
    exec();
}

void WindowListDialog::onOKCommandClicked() {
    const QList<QListWidgetItem*> selected = windowList->selectedItems();
    // The row is read before accept(), and the window is raised only after the dialog has hidden,
    // so the chosen window does not end up behind the dialog. A window destroyed since listing
    // reads as null in windows_ and is skipped.
    const int row = selected.isEmpty() ? -1 : windowList->row(selected.first());
    accept();
    if (row >= 0 && row < windows_.size() && windows_[row]) bringToFront(windows_[row]);
}
