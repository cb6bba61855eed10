// Parameter files as documents: the title with the file's name and a mark
// for unsaved changes, the questions before edits or a run are lost, the
// keyboard commands, the recent files, the last folder, and the file named
// on the command line.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

#include "window/document_settings.h"
#include "model/parameter_file.h"
#include "support/sample_parameters.h"
#include "ui_test_support.h"

namespace kellerix::test {
namespace {

class Document : public FormTest {
protected:
    Document() : FormTest(true) {}
    void SetUp() override
    {
        FormTest::SetUp();
        depth_ = control<QLineEdit>(*form_, "DepthEdit");
    }
    // A parameter file in the working folder with the block `depth` deep.
    QString sample(const char* name, const char* depth)
    {
        CalculationParameters p = smallCalculation(1);
        p.Depth = depth;
        saveParameters(p, work_->file(name), ',');
        return QString::fromStdString(work_->file(name));
    }
    std::string savedDepth(const QString& path)
    {
        CalculationParameters p;
        loadParameters(p, path.toStdString(), ',');
        return p.Depth;
    }
    void typeDepth(const char* text)
    {
        depth_->selectAll();
        QTest::keyClicks(depth_, q(text));
    }
    void click(const char* name) { QTest::mouseClick(control<QAbstractButton>(*form_, name), Qt::LeftButton); }
    // A key command of the window, which takes them while it is active (a
    // dialog just closed may leave it inactive for a moment).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QApplication::setActiveWindow(form_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), key, modifiers);
    }

    QLineEdit* depth_ = nullptr;
};

TEST_F(Document, TitleNamesTheFileAndMarksUnsavedChanges)
{
    const QString path = sample("cellar.gvp", "20");
    form_->openFile(path);
    EXPECT_EQ(form_->windowTitle(), q("cellar.gvp[*] — Kellerix ver.0.75"));
    EXPECT_FALSE(form_->isWindowModified());
    typeDepth("21");
    EXPECT_TRUE(form_->isWindowModified());
    typeDepth("20");  // back to what the file holds
    EXPECT_FALSE(form_->isWindowModified());
    control<QTableWidget>(*form_, "TempGrid")->item(0, 5)->setText(q("15,5"));
    EXPECT_TRUE(form_->isWindowModified());
}

// Отмена keeps the edits and the window; "Не сохранять" lets them go;
// "Сохранить" writes them into the file first.
TEST_F(Document, SavePromptKeepsTheEditsOnCancel)
{
    const QString path = sample("cellar.gvp", "20");
    form_->openFile(path);
    typeDepth("33");

    answerer_.BoxAnswer = QMessageBox::Cancel;
    EXPECT_FALSE(form_->close());
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Text, q("Сохранить изменения?"));
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(depth_->text(), q("33"));
    EXPECT_EQ(form_->parameters().Depth, "33");
    EXPECT_TRUE(form_->isWindowModified());

    // Opening another file asks the same; Отмена opens no dialog.
    click("OpenButton");
    ASSERT_EQ(answerer_.Boxes.size(), 2u);
    EXPECT_EQ(answerer_.Boxes[1].Text, q("Сохранить изменения?"));
    EXPECT_TRUE(answerer_.Dialogs.empty());
    EXPECT_EQ(form_->parameters().Depth, "33");
    EXPECT_EQ(savedDepth(path), "20");

    answerer_.BoxAnswer = QMessageBox::Save;
    EXPECT_TRUE(form_->close());
    EXPECT_TRUE(answerer_.Dialogs.empty());  // saved into its own file
    EXPECT_EQ(savedDepth(path), "33");
}

TEST_F(Document, NotSavingLetsTheEditsGoAndAnUnchangedWindowClosesWithoutAQuestion)
{
    const QString path = sample("cellar.gvp", "20");
    form_->openFile(path);
    EXPECT_TRUE(form_->close());
    EXPECT_TRUE(answerer_.Boxes.empty());

    form_->show();
    typeDepth("33");
    answerer_.BoxAnswer = QMessageBox::Discard;
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(savedDepth(path), "20");
}

TEST_F(Document, ClosingDuringARunAsksWhetherToStopIt)
{
    QSignalSpy cancelled(&form_->calculationJob(), &CalculationJob::cancelled);
    form_->setParameters(smallCalculation(1200));  // long enough to be running throughout
    click("CalkButton");
    ASSERT_TRUE(form_->calculationJob().isRunning());
    answerer_.NextAnswers = {QMessageBox::No};
    EXPECT_FALSE(form_->close());
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Text, q("Прервать расчет?"));
    EXPECT_TRUE(form_->calculationJob().isRunning());

    // Stopped, then the unsaved record is asked about, and kept.
    answerer_.NextAnswers = {QMessageBox::Yes, QMessageBox::Cancel};
    EXPECT_FALSE(form_->close());
    ASSERT_EQ(answerer_.Boxes.size(), 3u);
    EXPECT_EQ(answerer_.Boxes[2].Text, q("Сохранить изменения?"));
    EXPECT_EQ(cancelled.size(), 1);
    EXPECT_FALSE(form_->calculationJob().isRunning());
    form_->calculationJob().waitForThreads();
}

// Ctrl+S saves into the current file (asking for one while there is
// none), Ctrl+Shift+S always asks, Ctrl+O opens.
TEST_F(Document, KeyboardCommands)
{
    typeDepth("41");
    answerer_.FileAnswer = QString::fromStdString(work_->file("first.gvp"));
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(answerer_.Dialogs.size(), 1u);
    EXPECT_EQ(savedDepth(answerer_.FileAnswer), "41");
    EXPECT_EQ(form_->windowTitle(), q("first.gvp[*] — Kellerix ver.0.75"));
    EXPECT_FALSE(form_->isWindowModified());

    typeDepth("42");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(answerer_.Dialogs.size(), 1u);
    EXPECT_EQ(savedDepth(answerer_.FileAnswer), "42");

    answerer_.FileAnswer = QString::fromStdString(work_->file("second.gvp"));
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(answerer_.Dialogs.size(), 2u);
    EXPECT_EQ(answerer_.Dialogs[1].Accept, QFileDialog::AcceptSave);
    EXPECT_EQ(form_->currentFile(), answerer_.FileAnswer);

    answerer_.FileAnswer = sample("third.gvp", "7");
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(answerer_.Dialogs.size(), 3u);
    EXPECT_EQ(answerer_.Dialogs[2].Accept, QFileDialog::AcceptOpen);
    EXPECT_EQ(form_->parameters().Depth, "7");
    EXPECT_TRUE(answerer_.Boxes.empty());
}

// Each kind of dialog opens in the folder of its own last file, kept in
// the settings for the next start (a table export elsewhere does not move
// the parameter files' folder); the files used last are offered again.
TEST_F(Document, LastFolderAndRecentFiles)
{
    QDir(QString::fromStdString(work_->path())).mkdir(q("project"));
    const QString first = sample("project/a.gvp", "11");
    const QString second = sample("b.gvp", "12");
    answerer_.FileAnswer = first;
    click("OpenButton");
    answerer_.FileAnswer = second;
    click("OpenButton");
    ASSERT_EQ(answerer_.Dialogs.size(), 2u);
    EXPECT_EQ(answerer_.Dialogs[1].Directory, QFileInfo(first).absolutePath());

    // Tables exported into the project folder.
    ui::rememberFolderOf(first);

    auto next = makeForm();  // a later start
    answerer_.FileAnswer.clear();
    QTest::mouseClick(control<QToolButton>(*next, "SaveButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Dialogs.size(), 3u);
    EXPECT_EQ(answerer_.Dialogs[2].Directory, QFileInfo(second).absolutePath());
    // No weather file chosen yet: the working folder.
    QTest::mouseClick(control<QPushButton>(*next, "EpwImportButton"), Qt::LeftButton);
    ASSERT_EQ(answerer_.Dialogs.size(), 4u);
    EXPECT_EQ(answerer_.Dialogs[3].Directory, QDir::currentPath());
    EXPECT_EQ(ui::lastFolder(), QFileInfo(first).absolutePath());

    auto* menu = next->findChild<QMenu*>(q("RecentMenu"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), q("&1 b.gvp"));
    EXPECT_EQ(actions[1]->text(), q("&2 a.gvp"));
    actions[1]->trigger();
    EXPECT_EQ(next->parameters().Depth, "11");
    EXPECT_EQ(next->currentFile(), QFileInfo(first).absoluteFilePath());
}

// `kellerix FILE.gvp` opens the file; a file that is not there is named
// in a message and the record stays as it was.
TEST_F(Document, FileNamedOnTheCommandLineIsOpened)
{
    const QString path = sample("cellar.gvp", "25");
    form_->openArguments({q("kellerix"), path});
    EXPECT_EQ(form_->parameters().Depth, "25");
    EXPECT_EQ(depth_->text(), q("25"));
    EXPECT_EQ(form_->currentFile(), path);
    EXPECT_EQ(form_->windowTitle(), q("cellar.gvp[*] — Kellerix ver.0.75"));
    EXPECT_TRUE(answerer_.Boxes.empty());

    form_->openArguments({q("kellerix"), q("/nowhere/absent.gvp")});
    ASSERT_EQ(answerer_.Boxes.size(), 1u);
    EXPECT_EQ(answerer_.Boxes[0].Text, q("Файл параметров «/nowhere/absent.gvp» не найден."));
    EXPECT_EQ(form_->parameters().Depth, "25");
    EXPECT_EQ(form_->currentFile(), path);

    form_->openArguments({q("kellerix")});
    EXPECT_EQ(answerer_.Boxes.size(), 1u);
}

// The desktop entry hands the file to the program, and the type it opens
// is the one the install registers for *.gvp.
TEST(ShippedFiles, DesktopEntryOpensParameterFiles)
{
    QFile entry(q(KELLERIX_SOURCE_DATA "/kellerix.desktop"));
    QFile types(q(KELLERIX_SOURCE_DATA "/kellerix.xml"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    const QString desktop = QString::fromUtf8(entry.readAll());
    const QString mime = QString::fromUtf8(types.readAll());
    EXPECT_TRUE(desktop.contains(q("\nExec=kellerix %f\n")));
    EXPECT_TRUE(desktop.contains(q("\nMimeType=application/x-kellerix-parameters;\n")));
    EXPECT_TRUE(mime.contains(q("<mime-type type=\"application/x-kellerix-parameters\">")));
    EXPECT_TRUE(mime.contains(q("<glob pattern=\"*.gvp\"/>")));
}

}  // namespace
}  // namespace kellerix::test
