#include "app/WindowListDialog.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "catalogue/Catalogue.h"
#include "core/Twips.h"

namespace {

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
    setWindowTitle(Langage().LANG_0035());

    WindowList = new QListWidget(this);
    WindowList->setObjectName(QStringLiteral("WindowList"));
    WindowList->setSelectionMode(QAbstractItemView::SingleSelection);
    WindowList->setGeometry(Twips::ToPixelRect(120, 120, 4200, 2400));
    OKCommand = new QPushButton(Langage().LANG_OK(), this);
    OKCommand->setObjectName(QStringLiteral("OKCommand"));
    OKCommand->setGeometry(Twips::ToPixelRect(720, 2700, 1200, 375));
    OKCommand->setDefault(true);
    CancelCommand = new QPushButton(Langage().LANG_Cancel(), this);
    CancelCommand->setObjectName(QStringLiteral("CancelCommand"));
    CancelCommand->setGeometry(Twips::ToPixelRect(2520, 2700, 1200, 375));
    setFixedSize(Twips::ToPixelsX(4440), Twips::ToPixelsY(3240));

    connect(OKCommand, &QPushButton::clicked, this, &WindowListDialog::OKCommand_Click);
    connect(WindowList, &QListWidget::itemDoubleClicked, this, &WindowListDialog::OKCommand_Click);
    connect(CancelCommand, &QPushButton::clicked, this, &QDialog::reject);
}

void WindowListDialog::SetWindows(const QList<QWidget*>& windows) {
    windows_.clear();
    WindowList->clear();
    for (QWidget* w : windows) {
        windows_.append(w);
        WindowList->addItem(w ? w->windowTitle() : QString());
    }
    if (WindowList->count() > 0) WindowList->setCurrentRow(0);
}

void WindowListDialog::WindowListUpdate(const QList<QWidget*>& windows) {
    SetWindows(windows);
    exec();
}

void WindowListDialog::OKCommand_Click() {
    const QList<QListWidgetItem*> selected = WindowList->selectedItems();
    const int row = selected.isEmpty() ? -1 : WindowList->row(selected.first());
    accept();
    if (row >= 0 && row < windows_.size() && windows_[row]) bringToFront(windows_[row]);
}
