#include "result_window/spreadsheet_launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "results/workbook_model.h"

namespace kellerix {
namespace {

QString defaultBaseFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

}  // namespace

SpreadsheetLauncher::SpreadsheetLauncher(QString baseFolder) : baseFolder_(std::move(baseFolder)) {}

std::unique_ptr<SpreadsheetApplication> SpreadsheetLauncher::createApplication()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        throw SpreadsheetError(QCoreApplication::translate(
                                   "SpreadsheetLauncher",
                                   "Не найдена программа для просмотра электронных таблиц: установите LibreOffice "
                                   "Calc (команда soffice) или программу открытия файлов рабочего стола (xdg-open).")
                                   .toStdString());
    const QString base = baseFolder_.isEmpty() ? defaultBaseFolder() : baseFolder_;
    OpeningWorkbookFactory files(QFile::encodeName(base).toStdString(), [soffice](const std::string& file) {
        openWorkbookFile(soffice, QFile::decodeName(file.c_str()));
    });
    return files.createApplication();
}

void openWorkbookFile(const QString& soffice, const QString& file)
{
    if (!soffice.isEmpty()) {
        if (!QProcess::startDetached(soffice, {QStringLiteral("--calc"), QStringLiteral("-n"), file}))
            throw SpreadsheetError(
                QCoreApplication::translate("SpreadsheetLauncher",
                                            "Не удалось запустить LibreOffice Calc («%1») для файла «%2»")
                    .arg(soffice, file)
                    .toStdString());
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        throw SpreadsheetError(
            QCoreApplication::translate("SpreadsheetLauncher", "Не удалось открыть файл «%1» программой рабочего стола")
                .arg(file)
                .toStdString());
}

}  // namespace kellerix
