/*
 * Shows a modal QMessageBox, titled with the constructor's title, with no icon on the box or its
 * buttons, and maps the pressed button to a MessageAnswer.
 */
#include "platform_widgets/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

MessageAnswer QtMessageBoxes::show(const QString& text, MessageButtons buttons, QWidget* owner) {
    if (!owner) owner = QApplication::activeWindow();
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    if (buttons == MessageButtons::YesNo) shown = QMessageBox::Yes | QMessageBox::No;
    if (buttons == MessageButtons::YesNoCancel)
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QMessageBox box(QMessageBox::NoIcon, title_, text, shown, owner);
    // The buttons carry their texts only, as the message boxes of our users'
    // desktops do.
    for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
    const int r = box.exec();
    // An Ok box always answers Ok, however it was closed.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (r == QMessageBox::Yes) return MessageAnswer::Yes;
    // With three buttons, anything but Yes or No (Cancel, or closing the box) answers Cancel. With
    // two buttons, anything but Yes answers No.
    if (buttons == MessageButtons::YesNoCancel && r != QMessageBox::No)
        return MessageAnswer::Cancel;
    return MessageAnswer::No;
}
