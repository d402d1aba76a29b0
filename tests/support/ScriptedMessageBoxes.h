#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/MessageBoxes.h"

// Test double: records every text shown and answers from a script. A box that
// the script did not expect is answered OK (or No) and listed in `unexpected`,
// which test fixtures check.
class ScriptedMessageBoxes : public MessageBoxes {
  public:
    MessageAnswer show(const QString& text, MessageButtons buttons, QWidget*) override {
        shown.append(text);
        if (answers.isEmpty()) {
            unexpected.append(text);
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        }
        return answers.takeFirst();
    }
    void expect(MessageAnswer answer) { answers.append(answer); }

    QStringList shown;
    QStringList unexpected;
    QList<MessageAnswer> answers;
};
