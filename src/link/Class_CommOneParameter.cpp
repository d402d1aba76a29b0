/*
 * Gives the command text as bytes of the system code page.
 */
#include "link/Class_CommOneParameter.h"

#include "link/SystemCodePage.h"

QByteArray Class_CommOneParameter::OutCommand() const {
    return SystemCodePage::ToBytes(OutCommand_STR);
}
