#pragma once

#include <QByteArray>
#include <QString>

// One command of a job and the response the transport stored for it.
class JobCommand {
  public:
    QString outCommandStr;
    QString outComNumber;
    QString outComMemo;
    QString inCommandStr;

    // The command text as bytes of the system code page.
    QByteArray outCommand() const;
};
