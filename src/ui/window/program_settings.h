// What the program keeps in the user's settings between starts, read and
// written here only: the folder each kind of file dialog opens in, the
// parameter files used last, the interface language, the web host and the
// update reminder's count of starts.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "plots/interface_language.h"

namespace kellerix::ui {

// The kinds of file dialog; each opens in the folder of its own last file.
enum class FolderKind {
    ParameterFiles,  // open and save of .gvp files
    WeatherFiles,    // the EPW import
    Other,           // table exports, sweep folders
};

class ProgramSettings {
public:
    static constexpr int RecentFileCount = 8;
    // The update question comes at the start that finds the count at this
    // value (or above); after an answer the count starts again at 0, one
    // more each start.
    static constexpr int UpdateQuestionCount = 5;

    // The folder of the last file chosen in a dialog of `kind`; the working
    // folder before the first.
    static QString lastFolder(FolderKind kind);
    // Remembers the folder of `path` for the next dialog of `kind`.
    static void rememberFolderOf(FolderKind kind, const QString& path);

    // The parameter files used last, the latest first, at most
    // RecentFileCount.
    static QStringList recentFiles();
    // Puts `path` first in the list.
    static void addRecentFile(const QString& path);
    static void removeRecentFile(const QString& path);

    // The language chosen on the page "О программе"; nothing when it is left
    // to the system (or the stored text names no language the program has).
    static std::optional<plots::InterfaceLanguage> interfaceLanguage();
    // Stores the choice; nothing removes it, so the system decides again.
    static void setInterfaceLanguage(std::optional<plots::InterfaceLanguage> language);

    // The folder the sweep dialog wrote its last study into; empty before
    // the first.
    static QString sweepFolder();
    static void setSweepFolder(const QString& folder);

    // The program's web host; empty: the help installed with the program.
    static QString webHost();

    // The update reminder's count (a missing or unreadable value reads as
    // UpdateQuestionCount), kept as a text of the decimal number.
    static int updateCounter();
    static void setUpdateCounter(int count);
};

}  // namespace kellerix::ui
