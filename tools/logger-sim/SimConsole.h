#pragma once

#include <QString>

class LoggerSimulator;

// The simulator's text commands ("unplug", "status", "errors 3" …), as typed
// on the standard input of logger-sim or written into its control fifo.
class SimConsole {
  public:
    explicit SimConsole(LoggerSimulator& sim) : sim_(sim) {}

    // Runs one command line and returns the reply text (may be empty). Sets
    // *quit when the command asks the program to end.
    QString execute(const QString& line, bool* quit);

    static QString help();

  private:
    LoggerSimulator& sim_;
};
