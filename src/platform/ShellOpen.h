#pragma once

#include <QString>

class QWidget;

// The desktop shell's "open" of a web address.
class ShellOpen {
  public:
    virtual ~ShellOpen() = default;
    virtual void open(const QString& address, QWidget* owner) = 0;
};
