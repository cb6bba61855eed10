#include <QApplication>

#include <csignal>

#include "window/language_setting.h"
#include "window/main_form.h"
#include "plots/interface_language.h"

int main(int argc, char* argv[])
{
    // A file-size limit makes writes fail (EFBIG), reported like a full
    // disk, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kellerix"));
    QApplication::setApplicationName(QStringLiteral("Kellerix"));
    // The program speaks Russian, the standard buttons of its message
    // boxes and dialogs included ("Да", "Нет", "Отмена"), or English on a
    // system whose locale is neither Russian nor none; the language chosen
    // on the about page overrides the system's.
    kellerix::plots::setInterfaceLanguage(kellerix::ui::startupInterfaceLanguage());
    TMainForm mainForm;
    mainForm.show();
    // `kellerix FILE.gvp` (and a double click on a parameter file) opens
    // that file.
    mainForm.openArguments(QApplication::arguments());
    return QApplication::exec();
}
