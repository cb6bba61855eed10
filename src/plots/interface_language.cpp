#include "plots/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <mutex>
#include <vector>

#include "model/message_catalogue.h"
#include "translations/catalogues.h"

namespace kellerix::plots {

namespace {

struct LanguageState {
    InterfaceLanguage Language = InterfaceLanguage::Russian;
    std::vector<std::unique_ptr<QTranslator>> Translators;  // the catalogues, then Qt's own texts
    std::mutex Lookup;                                       // QTranslator is reentrant, not thread-safe
};

LanguageState& state()
{
    static LanguageState s;
    return s;
}

void removeFromApplication(const std::vector<std::unique_ptr<QTranslator>>& translators)
{
    if (!QCoreApplication::instance()) return;
    for (const auto& translator : translators) QCoreApplication::removeTranslator(translator.get());
}

}  // namespace

std::optional<InterfaceLanguage> interfaceLanguageFromCode(QStringView code)
{
    if (code == u"ru") return InterfaceLanguage::Russian;
    if (code == u"en") return InterfaceLanguage::English;
    return std::nullopt;
}

QString interfaceLanguageCode(InterfaceLanguage language)
{
    return language == InterfaceLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

InterfaceLanguage interfaceLanguageOf(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    return language == QLocale::Russian || language == QLocale::C || language == QLocale::AnyLanguage
               ? InterfaceLanguage::Russian
               : InterfaceLanguage::English;
}

InterfaceLanguage systemInterfaceLanguage()
{
    // The first language the user wants messages in; uiLanguages() follows
    // LANGUAGE and LC_MESSAGES, language() the locale of numbers.
    const QStringList wanted = QLocale::system().uiLanguages();
    return interfaceLanguageOf(wanted.isEmpty() ? QLocale::system() : QLocale(wanted.front()));
}

void setInterfaceLanguage(InterfaceLanguage language)
{
    LanguageState& s = state();
    setMessageTranslator({});
    removeFromApplication(s.Translators);
    s.Translators.clear();
    s.Language = language;

    if (language == InterfaceLanguage::English) {
        for (const QString& name : translations::catalogueNames())
            if (auto translator = loadCatalogue(name + QStringLiteral("_en"), translations::resourceDirectory()))
                s.Translators.push_back(std::move(translator));
        setMessageTranslator([](const char* context, const char* source) {
            LanguageState& s = state();
            const std::lock_guard lock(s.Lookup);
            for (const auto& translator : s.Translators) {
                const QString text = translator->translate(context, source);
                if (!text.isEmpty()) return text.toStdString();
            }
            return std::string();
        });
    } else {
        // The standard buttons of message boxes and dialogs ("Да", "Отмена").
        auto qtTexts = std::make_unique<QTranslator>();
        if (qtTexts->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            s.Translators.push_back(std::move(qtTexts));
    }
    installInterfaceTranslators();
}

InterfaceLanguage interfaceLanguage() { return state().Language; }

std::unique_ptr<QTranslator> loadCatalogue(const QString& fileName, const QString& directory)
{
    // Qt's translator gives no text (a null string) for a translation left
    // empty, so QCoreApplication::translate falls back to the source; the
    // unfinished ones lrelease leaves out (-nounfinished).
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(fileName, directory)) return nullptr;
    return translator;
}

void installInterfaceTranslators()
{
    if (!QCoreApplication::instance()) return;
    removeFromApplication(state().Translators);  // Qt would list a translator installed twice twice
    for (const auto& translator : state().Translators) QCoreApplication::installTranslator(translator.get());
}

}  // namespace kellerix::plots
