// The main window of the program.
#pragma once

#include <QMainWindow>

#include "model/calculation_parameters.h"

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    kellerix::CalculationParameters& parameters() { return Parameters; }

private:
    kellerix::CalculationParameters Parameters;
};
