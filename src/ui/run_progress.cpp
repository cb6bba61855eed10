#include "run_progress.h"

#include <algorithm>
#include <cmath>

namespace kellerix::ui {

QString durationText(double seconds)
{
    seconds = std::max(seconds, 0.0);
    if (seconds < 9.95)
        return QString::number(std::round(seconds * 10) / 10, 'f', 1).replace(u'.', u',') + QStringLiteral(" с");
    const long long whole = std::llround(seconds);
    if (whole < 60) return QStringLiteral("%1 с").arg(whole);
    if (whole < 3600) return QStringLiteral("%1 мин %2 с").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
    const long long minutes = (whole + 30) / 60;
    return QStringLiteral("%1 ч %2 мин").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString progressText(int monthsDone, int months, double secondsElapsed)
{
    QString text = QStringLiteral("Месяц %1 из %2").arg(monthsDone).arg(months);
    if (monthsDone > 0 && monthsDone < months)
        text += QStringLiteral(", осталось около ") + durationText(secondsElapsed / monthsDone * (months - monthsDone));
    return text;
}

QString stoppedText(int monthsDone, int months)
{
    const int month = months > 0 ? std::min(monthsDone + 1, months) : monthsDone + 1;
    return QStringLiteral("Расчет прерван на месяце %1").arg(month);
}

QString finishedText(double seconds) { return QStringLiteral("Расчет завершен за ") + durationText(seconds); }

}  // namespace kellerix::ui
