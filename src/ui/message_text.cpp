#include "message_text.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace kellerix::ui {

QString withConversionsSpelledOut(const QString& message)
{
    static const QRegularExpression phrase(QStringLiteral("'([^']*)' is not a valid (floating point|integer) value"));
    QString out;
    qsizetype done = 0;
    bool whole = false;
    for (QRegularExpressionMatchIterator it = phrase.globalMatch(message); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += message.mid(done, m.capturedStart() - done);
        const QString text = m.captured(1);
        if (text.isEmpty())
            out += QCoreApplication::translate("MessageText", "значение не задано");
        else if (m.captured(2) == QLatin1String("integer"))
            out += QCoreApplication::translate("MessageText", "«%1» не целое число").arg(text);
        else
            out += QCoreApplication::translate("MessageText", "«%1» не число").arg(text);
        if (done == 0) whole = m.capturedStart() == 0;
        done = m.capturedEnd();
    }
    if (done == 0) return message;
    out += message.mid(done);
    if (whole) {
        out[0] = out[0].toUpper();
        if (!out.endsWith(QLatin1Char('.'))) out += QLatin1Char('.');
    }
    return out;
}

}  // namespace kellerix::ui
