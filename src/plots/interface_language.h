// The language of the interface, for the window and the runner alike:
// Russian (the language the texts are written in, and the default) or
// English from the embedded catalogues. Setting it loads the catalogues,
// installs the core's message translator (model/message_catalogue.h) and,
// when a Qt application runs, Qt's translators, so tr() and
// QCoreApplication::translate() follow as well. Files the program writes
// do not depend on it.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTranslator>

#include <memory>
#include <optional>

namespace kellerix::plots {

enum class InterfaceLanguage { Russian, English };

// "ru" and "en" (as `--lang` takes them and the settings store them);
// nothing for any other text.
std::optional<InterfaceLanguage> interfaceLanguageFromCode(QStringView code);
QString interfaceLanguageCode(InterfaceLanguage language);

// The language a locale asks for: Russian for a Russian locale and for one
// that names no language at all (C, POSIX), English for any other.
InterfaceLanguage interfaceLanguageOf(const QLocale& locale);
// The same for the system's locale of messages (LC_ALL, LC_MESSAGES, LANG
// and LANGUAGE, as Qt reads them).
InterfaceLanguage systemInterfaceLanguage();

// Makes `language` the interface's. Call it before any calculation starts
// (the core's translator is read without a lock) and, in the window,
// before the window is built; to switch later, rebuild the texts.
void setInterfaceLanguage(InterfaceLanguage language);
InterfaceLanguage interfaceLanguage();

// Installs the current language's translators into the Qt application
// created after setInterfaceLanguage() (the runner makes its GUI
// application only for the pictures).
void installInterfaceTranslators();

// A catalogue (.qm file `fileName` in `directory`) as the interface uses
// it; a text translated as empty counts as untranslated and falls back to
// its Russian source rather than blanking a label. Nothing when the file
// cannot be loaded.
std::unique_ptr<QTranslator> loadCatalogue(const QString& fileName, const QString& directory);

}  // namespace kellerix::plots
