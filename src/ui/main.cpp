#include <QApplication>

#include "main_form.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kellerix"));
    QApplication::setApplicationName(QStringLiteral("Kellerix"));
    TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
