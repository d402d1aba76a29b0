#include "link/JobCommand.h"

#include "link/SystemCodePage.h"

QByteArray JobCommand::OutCommand() const {
    return SystemCodePage::ToBytes(OutCommand_STR);
}
