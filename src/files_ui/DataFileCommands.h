#pragma once

#include <QString>

class DataSet;
class QWidget;

// The data window's save and data conversion commands, for the window to call
// from its buttons. `owner` is the window the dialogs belong to.
namespace DataFileCommands {

// The save command: with channel 1 shown converted, asks whether the values
// before or after the conversion are saved (and confirms it); asks for the
// file name and type, proposing DataFile::defaultFileName; writes the file in
// the chosen type's encoding. On success the data set is marked saved
// (fileSaveFlag), the file heads the recent files, and characters the file
// could not hold,
// written as "?", are named once; a failed write shows "ファイル保存でき
// ませんでした" with a line naming the path and why, and leaves the set
// unsaved. The conversion is in force again afterwards whatever happened. True
// when the file was written.
bool saveData(DataSet& data, QWidget* owner = nullptr);

// The data conversion command: the conversion dialog for channel 1's kind.
// True when the user confirmed a change, which is then in force and stored;
// the window then gives the data set to its list and graph again.
bool convertData(DataSet& data, QWidget* owner = nullptr);

}  // namespace DataFileCommands
