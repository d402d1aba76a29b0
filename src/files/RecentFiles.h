#pragma once

#include <QString>
#include <QStringList>

// The data files last opened or saved, most recent first, for the main
// window's file menu. Kept in the settings under the application's section,
// key "RecentFiles", one canonical path a line, so that the list outlives the
// run and every instance sees the same one.
namespace RecentFiles {

// The length of the list; an older file falls off its end.
inline constexpr int MAX_FILES = 8;

// The files, most recent first, at most MAX_FILES and none twice.
QStringList list();
// Puts the file first by its canonical path (its absolute path while it does
// not exist), removing an earlier entry of it. A path holding a line break
// cannot be kept and is left out.
void add(const QString& path);
// Takes the entry out of the list; nothing when it is not listed.
void remove(const QString& path);
void clear();

}  // namespace RecentFiles
