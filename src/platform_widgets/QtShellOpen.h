/*
 * Shell service that passes only http and https addresses to the desktop.
 */
#pragma once

#include "platform/ShellOpen.h"

class QtShellOpen : public ShellOpen {
  public:
    void open(const QString& address, QWidget* owner) override;
};
