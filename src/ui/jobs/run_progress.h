// The words of a run's progress: the month counted, the time left estimated
// from the months done, and the closing status after a stop or the end.
#pragma once

#include <QString>

namespace kellerix::ui {

// A duration in Russian, rounded to what is worth reading: tenths of a
// second below 10 s ("4,2 с"), whole seconds below a minute ("12 с"),
// minutes and seconds below an hour ("3 мин 05 с"), then hours and minutes
// ("1 ч 07 мин").
QString durationText(double seconds);

// The progress bar's text: "Месяц N из M", N the months done, and once a
// month is done the time left at the pace so far ("…, осталось около 12 с").
QString progressText(int monthsDone, int months, double secondsElapsed);

// After Стоп: the month that was being calculated, the one after those done
// (never beyond the last).
QString stoppedText(int monthsDone, int months);

// After a run that came to its end.
QString finishedText(double seconds);

}  // namespace kellerix::ui
