/*
 * Message box service whose every box carries the title given at construction.
 */
#pragma once

#include "platform/MessageBoxes.h"

class QtMessageBoxes : public MessageBoxes {
  public:
    explicit QtMessageBoxes(QString title) : title_(std::move(title)) {}
    MessageAnswer show(const QString& text, MessageButtons buttons, QWidget* owner) override;

  private:
    QString title_;
};
