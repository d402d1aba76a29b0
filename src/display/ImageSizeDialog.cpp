/*
 * Builds a fixed-size dialog with two pixel spin boxes, width and height, each starting at the
 * proposed side and held to MIN_SIDE to MAX_SIDE, plus OK and Cancel buttons whose texts come from
 * the catalogue; chosenSize reads the two boxes back once the dialog has closed.
 */
#include "display/ImageSizeDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "catalogue/Catalogue.h"

namespace {

// QSpinBox::setValue clamps to the range set just before it, so a proposed side of 9000 starts at
// 8000 and one of 10 starts at 16; acceleration makes a held arrow step faster.
QSpinBox* sideBox(QWidget* parent, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(ImageSizeDialog::MIN_SIDE, ImageSizeDialog::MAX_SIDE);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" px"));
    box->setAccelerated(true);
    return box;
}

}  // namespace

ImageSizeDialog::ImageSizeDialog(QSize proposed, QWidget* parent) : QDialog(parent) {
    const Catalogue& l = catalogue();
    setWindowTitle(l.LANG_0205());
    width_ = sideBox(this, proposed.width());
    width_->setObjectName(QStringLiteral("ImageWidth"));
    height_ = sideBox(this, proposed.height());
    height_->setObjectName(QStringLiteral("ImageHeight"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(l.LANG_OK());
    buttons->button(QDialogButtonBox::Cancel)->setText(l.LANG_Cancel());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(l.LANG_0206(), width_);
    form->addRow(l.LANG_0207(), height_);
    form->addRow(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    form->setSizeConstraint(QLayout::SetFixedSize);
    // With the width's text selected, typing replaces the proposed width instead of adding to it.
    width_->selectAll();
}

QSize ImageSizeDialog::chosenSize() const {
    return QSize(width_->value(), height_->value());
}
