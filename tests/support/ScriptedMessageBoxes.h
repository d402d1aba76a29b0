#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/MessageBoxes.h"

// Test double: records every text shown and answers from a script. A box that
// the script did not expect is answered by `fallback` when one is set (a test
// that cannot know its boxes in advance); otherwise it is answered OK (or No)
// and listed in `unexpected`, which test fixtures check.
class ScriptedMessageBoxes : public MessageBoxes {
  public:
    using Fallback = std::function<MessageAnswer(const QString& text, MessageButtons buttons)>;

    MessageAnswer show(const QString& text, MessageButtons buttons, QWidget*) override {
        shown.append(text);
        buttonsShown.append(buttons);
        if (answers.isEmpty()) {
            if (fallback) return fallback(text, buttons);
            unexpected.append(text);
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        }
        return answers.takeFirst();
    }
    void expect(MessageAnswer answer) { answers.append(answer); }

    QStringList shown;
    // The buttons of every box shown, in order.
    QList<MessageButtons> buttonsShown;
    QStringList unexpected;
    QList<MessageAnswer> answers;
    Fallback fallback;
};
