#include "plots/interface_language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "model/message_catalogue.h"
#include "translations/catalogues.h"

namespace kellerix::plots {
namespace {

struct LocaleCase {
    const char* Locale;
    InterfaceLanguage Expected;
};

class LanguageOfLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageOfLocale, IsRussianOnlyForRussianOrNoLanguage)
{
    EXPECT_EQ(interfaceLanguageOf(QLocale(QString::fromLatin1(GetParam().Locale))), GetParam().Expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Locales, LanguageOfLocale, ::testing::Values(
    LocaleCase{"ru_RU", InterfaceLanguage::Russian},
    LocaleCase{"ru_UA", InterfaceLanguage::Russian},
    LocaleCase{"ru",    InterfaceLanguage::Russian},
    LocaleCase{"C",     InterfaceLanguage::Russian},
    LocaleCase{"en_US", InterfaceLanguage::English},
    LocaleCase{"en_GB", InterfaceLanguage::English},
    LocaleCase{"de_DE", InterfaceLanguage::English},
    LocaleCase{"uk_UA", InterfaceLanguage::English}));
// clang-format on

TEST(InterfaceLanguageCode, ReadsOnlyEnAndRu)
{
    for (const InterfaceLanguage language : {InterfaceLanguage::Russian, InterfaceLanguage::English})
        EXPECT_EQ(interfaceLanguageFromCode(interfaceLanguageCode(language)), language);
    EXPECT_EQ(interfaceLanguageCode(InterfaceLanguage::English), QStringLiteral("en"));
    for (const char* code : {"", "EN", "de", "english", "ru_RU"})
        EXPECT_FALSE(interfaceLanguageFromCode(QString::fromLatin1(code))) << code;
}

TEST(EmbeddedCatalogues, AreInTheResources)
{
    for (const QString& name : translations::catalogueNames())
        EXPECT_TRUE(QFile::exists(translations::resourceDirectory() + u'/' + name + QStringLiteral("_en.qm")))
            << name.toStdString();
}

class InterfaceLanguageTest : public ::testing::Test {
protected:
    void TearDown() override { setInterfaceLanguage(InterfaceLanguage::Russian); }
    // A message of the runner's catalogue and its English.
    static constexpr const char* Russian = "--lang: ожидается en или ru, а не «%1»";
    static constexpr const char* English = "--lang: expected en or ru, not “%1”";
};

TEST_F(InterfaceLanguageTest, EnglishReachesTheCoreAndQt)
{
    setInterfaceLanguage(InterfaceLanguage::English);
    EXPECT_EQ(interfaceLanguage(), InterfaceLanguage::English);
    EXPECT_EQ(translate("Runner", Russian), English);
    EXPECT_EQ(QCoreApplication::translate("Runner", Russian), QString::fromUtf8(English));
    // A text without English stays Russian.
    EXPECT_EQ(translate("Runner", "Текст без перевода"), "Текст без перевода");
    EXPECT_EQ(QCoreApplication::translate("Runner", "Текст без перевода"), QStringLiteral("Текст без перевода"));
}

TEST_F(InterfaceLanguageTest, RussianRemovesTheTranslators)
{
    setInterfaceLanguage(InterfaceLanguage::English);
    setInterfaceLanguage(InterfaceLanguage::Russian);
    EXPECT_EQ(interfaceLanguage(), InterfaceLanguage::Russian);
    EXPECT_EQ(translate("Runner", Russian), Russian);
    EXPECT_EQ(QCoreApplication::translate("Runner", Russian), QString::fromUtf8(Russian));
}

TEST_F(InterfaceLanguageTest, InstallingAgainKeepsOneTranslatorPerCatalogue)
{
    setInterfaceLanguage(InterfaceLanguage::English);
    installInterfaceTranslators();
    setInterfaceLanguage(InterfaceLanguage::Russian);  // removes each translator once
    EXPECT_EQ(QCoreApplication::translate("Runner", Russian), QString::fromUtf8(Russian));
}

// A catalogue compiled as the build compiles ours, with an empty finished
// translation and an unfinished draft in it.
TEST(CatalogueFallback, EmptyOrUnfinishedTextsFallBackToTheSource)
{
    const auto catalogue = loadCatalogue(QStringLiteral("fallback_en"), QStringLiteral(KELLERIX_TEST_QM_DIR));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->translate("Fallback", "Переведено"), QStringLiteral("Translated"));
    EXPECT_TRUE(catalogue->translate("Fallback", "Пустой перевод").isNull());
    EXPECT_TRUE(catalogue->translate("Fallback", "Черновик").isNull());

    QCoreApplication::installTranslator(catalogue.get());
    EXPECT_EQ(QCoreApplication::translate("Fallback", "Пустой перевод"), QStringLiteral("Пустой перевод"));
    EXPECT_EQ(QCoreApplication::translate("Fallback", "Черновик"), QStringLiteral("Черновик"));
    EXPECT_EQ(QCoreApplication::translate("Fallback", "Переведено"), QStringLiteral("Translated"));
    QCoreApplication::removeTranslator(catalogue.get());
}

// The core's messages through the same catalogue: the Russian source.
TEST(CatalogueFallback, CoreMessagesFallBackToo)
{
    const auto catalogue = loadCatalogue(QStringLiteral("fallback_en"), QStringLiteral(KELLERIX_TEST_QM_DIR));
    ASSERT_TRUE(catalogue);
    setMessageTranslator([&](const char* context, const char* source) {
        return catalogue->translate(context, source).toStdString();
    });
    EXPECT_EQ(translate("Fallback", "Переведено"), "Translated");
    EXPECT_EQ(translate("Fallback", "Пустой перевод"), "Пустой перевод");
    EXPECT_EQ(translate("Fallback", "Черновик"), "Черновик");
    setMessageTranslator({});
}

}  // namespace
}  // namespace kellerix::plots
