#include "link/JobCommands.h"

void JobCommands::Add_OutCommand(const QString& ComNum, const QString& out_com,
                                 const QString& out_memo) {
    JobCommand item;
    item.OutComNumber = ComNum;
    item.OutCommand_STR = out_com;
    item.OutComMemo = out_memo;
    items_.push_back(item);
}
