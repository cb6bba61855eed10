#include "jobs/run_progress.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace kellerix::ui {

QString durationText(double seconds)
{
    seconds = std::max(seconds, 0.0);
    if (seconds < 9.95)
        return QCoreApplication::translate("RunProgress", "%1 с")
            .arg(QString::number(std::round(seconds * 10) / 10, 'f', 1).replace(u'.', u','));
    const long long whole = std::llround(seconds);
    if (whole < 60) return QCoreApplication::translate("RunProgress", "%1 с").arg(whole);
    if (whole < 3600)
        return QCoreApplication::translate("RunProgress", "%1 мин %2 с")
            .arg(whole / 60)
            .arg(whole % 60, 2, 10, QLatin1Char('0'));
    const long long minutes = (whole + 30) / 60;
    return QCoreApplication::translate("RunProgress", "%1 ч %2 мин")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString progressText(int monthsDone, int months, double secondsElapsed)
{
    QString text = QCoreApplication::translate("RunProgress", "Месяц %1 из %2").arg(monthsDone).arg(months);
    if (monthsDone > 0 && monthsDone < months)
        text = QCoreApplication::translate("RunProgress", "Месяц %1 из %2, осталось около %3")
                   .arg(monthsDone)
                   .arg(months)
                   .arg(durationText(secondsElapsed / monthsDone * (months - monthsDone)));
    return text;
}

QString stoppedText(int monthsDone, int months)
{
    const int month = months > 0 ? std::min(monthsDone + 1, months) : monthsDone + 1;
    return QCoreApplication::translate("RunProgress", "Расчет прерван на месяце %1").arg(month);
}

QString finishedText(double seconds)
{
    return QCoreApplication::translate("RunProgress", "Расчет завершен за %1").arg(durationText(seconds));
}

}  // namespace kellerix::ui
