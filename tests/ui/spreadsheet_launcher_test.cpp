#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "results/workbook_model.h"
#include "result_window/spreadsheet_launcher.h"

namespace kellerix {
namespace {

// Catches what the desktop would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList files;
public slots:
    void open(const QUrl& url) { files << url.toLocalFile(); }
};

// A search path of stand-in programs that do nothing; the real one comes
// back when the test ends.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid() && base.isValid());
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qputenv("PATH", savedPath);
    }
    void install(const QString& program)
    {
        QFile f(bin.filePath(program));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static void writeReport(SpreadsheetApplication& app)
    {
        app.visible(false);
        app.workbooks().add();
        app.cells(2, 1, std::string("0 м"));
        app.visible(true);
        app.workbooks().add();
        app.cells(1, 1, std::string("Пол"));
        app.release();
    }

    QTemporaryDir bin, base;
    QByteArray savedPath;
    UrlCatcher catcher;
};

TEST_F(LauncherTest, RefusesWithoutAnyProgram)
{
    SpreadsheetLauncher launcher(base.path());
    try {
        launcher.createApplication();
        ADD_FAILURE() << "created without a program";
    } catch (const SpreadsheetError& e) {
        EXPECT_STREQ(e.what(), "Не найдена программа для просмотра электронных таблиц: установите LibreOffice Calc "
                               "(команда soffice) или программу открытия файлов рабочего стола (xdg-open).");
    }
}

TEST_F(LauncherTest, DesktopHandlerOpensBothWorkbooks)
{
    install(QStringLiteral("xdg-open"));
    SpreadsheetLauncher launcher(base.path());
    auto app = launcher.createApplication();
    writeReport(*app);

    ASSERT_EQ(catcher.files.size(), 2);
    EXPECT_EQ(QFileInfo(catcher.files[0]).fileName(), ReportSectionFileName);
    EXPECT_EQ(QFileInfo(catcher.files[1]).fileName(), ReportResultsFileName);
    for (const QString& f : catcher.files) {
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
        EXPECT_EQ(QFileInfo(f).dir().absolutePath(), QFileInfo(catcher.files[0]).dir().absolutePath());
        EXPECT_EQ(QFileInfo(QFileInfo(f).dir().absolutePath()).dir().absolutePath(), QDir(base.path()).absolutePath());
    }
}

TEST_F(LauncherTest, CalcIsPreferredOverTheDesktopHandler)
{
    install(QStringLiteral("xdg-open"));
    install(QStringLiteral("soffice"));  // started detached, does nothing
    SpreadsheetLauncher launcher(base.path());
    auto app = launcher.createApplication();
    writeReport(*app);
    EXPECT_TRUE(catcher.files.isEmpty());
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(LauncherTest, HiddenReportIsNeitherWrittenNorOpened)
{
    install(QStringLiteral("xdg-open"));
    SpreadsheetLauncher launcher(base.path());
    auto app = launcher.createApplication();
    app->visible(false);
    app->workbooks().add();
    app->release();
    EXPECT_TRUE(catcher.files.isEmpty());
    EXPECT_TRUE(QDir(base.path()).isEmpty());
}

}  // namespace
}  // namespace kellerix

#include "spreadsheet_launcher_test.moc"
