#pragma once

#include <QStringList>

#include "platform/MessageBoxes.h"

// The message boxes of the command line: each message goes to standard error
// as the window would show it, one line a line of the text. Nobody is there
// to answer a question, so every question is answered No, which in this
// application never loses anything. Quiet, the messages are held back and
// printed only if the run fails.
class TerminalMessages : public MessageBoxes {
  public:
    MessageAnswer show(const QString& text, MessageButtons buttons,
                       QWidget* owner = nullptr) override;

    void setQuiet(bool quiet) { quiet_ = quiet; }
    // A message of the command line itself, printed even when quiet.
    static void error(const QString& text);
    // The messages held back so far, now printed.
    void printHeld();

  private:
    bool quiet_ = false;
    QStringList held_;
};
