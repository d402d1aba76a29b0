#include "link/JobCommands.h"

void JobCommands::addOutCommand(const QString& ComNum, const QString& out_com,
                                const QString& out_memo) {
    JobCommand item;
    item.outComNumber = ComNum;
    item.outCommandStr = out_com;
    item.outComMemo = out_memo;
    items_.push_back(item);
}
