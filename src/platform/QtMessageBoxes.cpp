#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

MessageAnswer QtMessageBoxes::show(const QString& text, MessageButtons buttons, QWidget* owner) {
    if (!owner) owner = QApplication::activeWindow();
    QMessageBox box(
        QMessageBox::NoIcon, title_, text,
        buttons == MessageButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
        owner);
    const int r = box.exec();
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return r == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}
