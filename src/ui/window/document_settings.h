// The folder of the file dialogs that have no kind of their own (the table
// export, the sweep's folder): kept by ProgramSettings as FolderKind::Other.
#pragma once

#include <QString>

#include "window/program_settings.h"

namespace kellerix::ui {

// The folder of the last file chosen in such a dialog; the working folder
// before the first.
inline QString lastFolder() { return ProgramSettings::lastFolder(FolderKind::Other); }
// Remembers the folder of `path` for the next such dialog.
inline void rememberFolderOf(const QString& path) { ProgramSettings::rememberFolderOf(FolderKind::Other, path); }

}  // namespace kellerix::ui
