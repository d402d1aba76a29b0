/*
 * Appends one command, built from its number, text and memo, as a new item at the end of the list.
 */
#include "link/Class_CommandParameter.h"

void Class_CommandParameter::Add_OutCommand(const QString& ComNum, const QString& out_com,
                                            const QString& out_memo) {
    Class_CommOneParameter item;
    item.OutComNumber = ComNum;
    item.OutCommand_STR = out_com;
    item.OutComMemo = out_memo;
    items_.push_back(item);
}
