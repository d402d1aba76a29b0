#include "link/JobCommand.h"

#include "link/SystemCodePage.h"

QByteArray JobCommand::outCommand() const {
    return SystemCodePage::toBytes(outCommandStr);
}
