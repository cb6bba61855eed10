// The translation catalogues built from the .ts files of this folder and
// embedded in the library kellerix_translations.
#pragma once

#include <QString>
#include <QStringList>

namespace kellerix::translations {

// The folder of the embedded .qm files in Qt's resources.
QString resourceDirectory();

// The catalogues' file names without language and suffix, e.g.
// "kellerix_core" for kellerix_core_en.qm.
QStringList catalogueNames();

}  // namespace kellerix::translations
