#include "document_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kellerix::ui {
namespace {

const QString LastFolderKey = QStringLiteral("Files/LastFolder");
const QString RecentFilesKey = QStringLiteral("Files/Recent");

void storeRecentFiles(const QStringList& files)
{
    QSettings s(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    s.setValue(RecentFilesKey, files);
}

}  // namespace

QString lastFolder()
{
    QSettings s(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    const QString folder = s.value(LastFolderKey).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

void rememberFolderOf(const QString& path)
{
    QSettings s(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    s.setValue(LastFolderKey, QFileInfo(path).absolutePath());
}

QStringList recentFiles()
{
    QSettings s(QStringLiteral("Kellerix"), QStringLiteral("Kellerix"));
    QStringList files = s.value(RecentFilesKey).toStringList();
    files.removeAll(QString());
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
    return files;
}

void addRecentFile(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(file);
    files.prepend(file);
    if (files.size() > RecentFileCount) files.resize(RecentFileCount);
    storeRecentFiles(files);
}

void removeRecentFile(const QString& path)
{
    QStringList files = recentFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    storeRecentFiles(files);
}

}  // namespace kellerix::ui
