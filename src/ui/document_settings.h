// What the program remembers about its files between starts, in the
// user's settings: the folder the file dialogs open in, and the parameter
// files used last, the latest first.
#pragma once

#include <QString>
#include <QStringList>

namespace kellerix::ui {

constexpr int RecentFileCount = 8;

// The folder of the last file chosen in a dialog; the working folder
// before the first.
QString lastFolder();
// Remembers the folder of `path` for the next dialog.
void rememberFolderOf(const QString& path);

// The parameter files used last, the latest first, at most RecentFileCount.
QStringList recentFiles();
// Puts `path` first in the list.
void addRecentFile(const QString& path);
void removeRecentFile(const QString& path);

}  // namespace kellerix::ui
