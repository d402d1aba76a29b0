#pragma once

#include <QByteArray>
#include <QString>

// One command of a job and the response the transport stored for it.
class JobCommand {
  public:
    QString OutCommand_STR;
    QString OutComNumber;
    QString OutComMemo;
    QString InCommand_STR;

    // The command text as bytes of the system code page.
    QByteArray OutCommand() const;
};
