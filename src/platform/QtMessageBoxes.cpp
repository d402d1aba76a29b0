#include "platform/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

MessageAnswer QtMessageBoxes::show(const QString& text, MessageButtons buttons, QWidget* owner) {
    if (!owner) owner = QApplication::activeWindow();
    QMessageBox box(
        QMessageBox::NoIcon, title_, text,
        buttons == MessageButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
        owner);
    // The buttons carry their texts only, as the message boxes of our users'
    // desktops do.
    for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
    const int r = box.exec();
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    return r == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}
