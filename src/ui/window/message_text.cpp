#include "window/message_text.h"

#include "model/number_text.h"
#include "plots/qt_text.h"

namespace kellerix::ui {

QString conversionText(const ConversionError& e)
{
    if (e.hasPlace() || !e.isNumberText()) return qtext(e.what());
    QString sentence = qtext(e.reason().shownText());
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    if (!sentence.endsWith(QLatin1Char('.'))) sentence += QLatin1Char('.');
    return sentence;
}

QString errorText(const std::exception& e)
{
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&e)) return conversionText(*conversion);
    return qtext(e.what());
}

}  // namespace kellerix::ui
