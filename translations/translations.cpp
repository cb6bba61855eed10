#include "translations/catalogues.h"

namespace kellerix::translations {

QString resourceDirectory() { return QStringLiteral(":/i18n"); }

QStringList catalogueNames() { return {QStringLiteral("kellerix_core"), QStringLiteral("kellerix_ui")}; }

}  // namespace kellerix::translations
