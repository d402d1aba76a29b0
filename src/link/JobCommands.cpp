/*
 * Appends a command built from its number, text and memo, with its response text left empty.
 */
#include "link/JobCommands.h"

void JobCommands::addOutCommand(const QString& comNum, const QString& outCom,
                                const QString& outMemo) {
    JobCommand item;
    item.outComNumber = comNum;
    item.outCommandStr = outCom;
    item.outComMemo = outMemo;
    items_.push_back(item);
}
