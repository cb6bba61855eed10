#include "window/program_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <memory>

#include "model/number_text.h"

namespace kellerix::ui {
namespace {

const QString RecentFilesKey = QStringLiteral("Files/Recent");
const QString LanguageKey = QStringLiteral("Language");
const QString WebHostKey = QStringLiteral("WebHost");
const QString SweepFolderKey = QStringLiteral("Vary/OutputFolder");
const QString UpdateCounterKey = QStringLiteral("Update/UpdateCheckCounter");

// The user's settings store of the program (organisation and program
// "Kellerix").
std::unique_ptr<QSettings> store()
{
    return std::make_unique<QSettings>(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
}

QString folderKey(FolderKind kind)
{
    switch (kind) {
    case FolderKind::ParameterFiles: return QStringLiteral("Files/ParameterFolder");
    case FolderKind::WeatherFiles: return QStringLiteral("Files/WeatherFolder");
    case FolderKind::Other: break;
    }
    return QStringLiteral("Files/LastFolder");
}

void storeRecentFiles(const QStringList& files) { store()->setValue(RecentFilesKey, files); }

}  // namespace

QString ProgramSettings::lastFolder(FolderKind kind)
{
    const QString folder = store()->value(folderKey(kind)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

void ProgramSettings::rememberFolderOf(FolderKind kind, const QString& path)
{
    store()->setValue(folderKey(kind), QFileInfo(path).absolutePath());
}

QStringList ProgramSettings::recentFiles()
{
    QStringList files = store()->value(RecentFilesKey).toStringList();
    files.removeAll(QString());
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
    return files;
}

void ProgramSettings::addRecentFile(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(file);
    files.prepend(file);
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
    storeRecentFiles(files);
}

void ProgramSettings::removeRecentFile(const QString& path)
{
    QStringList files = recentFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    storeRecentFiles(files);
}

std::optional<plots::InterfaceLanguage> ProgramSettings::interfaceLanguage()
{
    return plots::interfaceLanguageFromCode(store()->value(LanguageKey).toString().trimmed());
}

void ProgramSettings::setInterfaceLanguage(std::optional<plots::InterfaceLanguage> language)
{
    if (language)
        store()->setValue(LanguageKey, plots::interfaceLanguageCode(*language));
    else
        store()->remove(LanguageKey);
}

QString ProgramSettings::sweepFolder() { return store()->value(SweepFolderKey).toString(); }

void ProgramSettings::setSweepFolder(const QString& folder) { store()->setValue(SweepFolderKey, folder); }

QString ProgramSettings::webHost() { return store()->value(WebHostKey).toString().trimmed(); }

int ProgramSettings::updateCounter()
{
    int counter = UpdateQuestionCount;
    if (!tryParseInt(store()->value(UpdateCounterKey).toString().toStdString(), counter)) counter = UpdateQuestionCount;
    return counter;
}

void ProgramSettings::setUpdateCounter(int count) { store()->setValue(UpdateCounterKey, QString::number(count)); }

}  // namespace kellerix::ui
