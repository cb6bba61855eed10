#include "main_form.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kellerix — теплопотери подземной части здания"));
    resize(900, 640);
}
