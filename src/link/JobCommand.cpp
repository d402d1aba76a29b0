/*
 * Gives the command text as bytes of the system code page.
 */
#include "link/JobCommand.h"

#include "core/SystemCodePage.h"

QByteArray JobCommand::outCommand() const {
    return SystemCodePage::toBytes(outCommandStr);
}
