#pragma once

#include <QStringList>

#include "platform/ShellOpen.h"

// Test double: remembers what would have been opened.
class RecordingShellOpen : public ShellOpen {
  public:
    void open(const QString& address, QWidget*) override { opened.append(address); }
    QStringList opened;
};
