// The texts of the window's messages. The number conversions of the core
// quote a text that is no number in a short English phrase
// ("'x' is not a valid floating point value"), which the runner's files and
// logs keep; a message box of the window says it in the interface's
// language.
#pragma once

#include <QString>

namespace kellerix::ui {

// `message` with every conversion phrase in it said as the window says it
// ("«x» не число", "«x» не целое число", or "значение не задано" for an
// empty text, in the interface's language).
// A message that is only such a phrase (with the entry it names, if any)
// starts with a capital and ends with a full stop.
QString withConversionsSpelledOut(const QString& message);

}  // namespace kellerix::ui
