#pragma once

#include <QStringList>

#include "platform/MessageBoxes.h"

// The message boxes of the command line. A command that does its job says
// nothing but what it was asked for (the exit status tells it was done): the
// messages of the window's jobs ("Done.", and on the way there) are held
// back and go to standard error, as the window would show them, one line a
// line of the text, only when the run fails. Nobody is there to answer a
// question, so every question is answered No, which in this application
// never loses anything.
class TerminalMessages : public MessageBoxes {
  public:
    MessageAnswer show(const QString& text, MessageButtons buttons,
                       QWidget* owner = nullptr) override;

    void setQuiet(bool quiet) { quiet_ = quiet; }
    // A message of the command line itself, printed even when quiet.
    static void error(const QString& text);
    // What the user should know of a result that was made all the same (a
    // character saved as "?"): printed at once, held back when quiet.
    void warning(const QString& text);
    // The messages held back so far, now printed.
    void printHeld();

  private:
    bool quiet_ = false;
    QStringList held_;
};
