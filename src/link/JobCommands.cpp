#include "link/JobCommands.h"

void JobCommands::addOutCommand(const QString& ComNum, const QString& outCom,
                                const QString& outMemo) {
    JobCommand item;
    item.outComNumber = ComNum;
    item.outCommandStr = outCom;
    item.outComMemo = outMemo;
    items_.push_back(item);
}
