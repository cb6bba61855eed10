// What the window tests share: answering the program's modal windows as a
// user would, a fresh working folder and settings store per test, and
// finding controls by their names.
#pragma once

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/main_form.h"
#include "support/test_files.h"

namespace kellerix::test {

// A literal of the tests as the window's text.
inline QString q(const char* s) { return QString::fromUtf8(s); }

// Answers every message box and file dialog of the program as soon as it
// is shown, and remembers what it saw.
class ModalAnswerer : public QObject {
public:
    struct SeenBox {
        QString Title, Text;
        QMessageBox::Icon Icon;
        QStringList Buttons;  // their texts in the order they stand on screen
        QString Default;      // the text of the button Enter presses; empty: none
    };
    struct SeenDialog {
        QString Title;
        QStringList Filters;
        QString DefaultSuffix, Directory;
        QFileDialog::FileMode Mode;
        QFileDialog::AcceptMode Accept;
        bool ConfirmOverwrite;
    };

    ModalAnswerer() { qApp->installEventFilter(this); }
    ~ModalAnswerer() override { qApp->removeEventFilter(this); }

    QMessageBox::StandardButton BoxAnswer = QMessageBox::Ok;
    // Answers for the next boxes, in order, before BoxAnswer.
    std::vector<QMessageBox::StandardButton> NextAnswers;
    QString FileAnswer;  // empty: the dialog is cancelled
    std::vector<SeenBox> Boxes;
    std::vector<SeenDialog> Dialogs;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            QList<QAbstractButton*> buttons = box->buttons();
            std::stable_sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
                const QPoint pa = a->mapTo(box, QPoint()), pb = b->mapTo(box, QPoint());
                return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
            });
            QStringList texts;
            for (QAbstractButton* b : buttons) texts << b->text();
            Boxes.push_back({box->windowTitle(), box->text(), box->icon(), texts,
                             box->defaultButton() ? box->defaultButton()->text() : QString()});
            QMessageBox::StandardButton answer = BoxAnswer;
            if (!NextAnswers.empty()) {
                answer = NextAnswers.front();
                NextAnswers.erase(NextAnswers.begin());
            }
            QAbstractButton* button = box->button(answer);
            if (!button) button = box->buttons().value(0);
            QMetaObject::invokeMethod(
                box, [button] { button->click(); }, Qt::QueuedConnection);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
            Dialogs.push_back({dialog->windowTitle(), dialog->nameFilters(), dialog->defaultSuffix(),
                               dialog->directory().absolutePath(), dialog->fileMode(), dialog->acceptMode(),
                               !dialog->testOption(QFileDialog::DontConfirmOverwrite)});
            const QString file = FileAnswer;
            QMetaObject::invokeMethod(
                dialog,
                [dialog, file] {
                    if (file.isEmpty()) return dialog->reject();
                    dialog->selectFile(file);
                    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// Collects the addresses the program asks the system to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;
    std::vector<QUrl> Urls;
public slots:
    void open(const QUrl& url) { Urls.push_back(url); }
};

// A fresh working folder and settings store; the update counter set so
// that no question is asked unless a test wants one.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window, built with `dataDirectory` as the folder of the files
    // installed with the program (by default an empty folder).
    std::unique_ptr<TMainForm> makeForm(const QString& dataDirectory = QString());
    static void setCounter(const QString& value);
    static QString counter();

    template <class T>
    static T* control(TMainForm& form, const char* name)
    {
        T* widget = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QLocale previousLocale_;
    std::unique_ptr<TempDir> work_;
    std::unique_ptr<TempDir> data_;
    QString previousFolder_;
    ModalAnswerer answerer_;
};

// A window of its own for each test, shown and active when `shown`, and
// Старт pressed on a parameter record.
class FormTest : public WindowTest {
protected:
    explicit FormTest(bool shown = false) : shown_(shown) {}
    void SetUp() override;
    void TearDown() override
    {
        form_.reset();
        WindowTest::TearDown();
    }
    void start(const CalculationParameters& p);

    std::unique_ptr<TMainForm> form_;

private:
    bool shown_;
};

}  // namespace kellerix::test
