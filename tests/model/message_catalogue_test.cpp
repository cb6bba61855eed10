#include "model/message_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kellerix {
namespace {

struct PlaceholderCase {
    const char* Pattern;
    std::vector<std::string> Values;
    const char* Expected;
};

class FillPlaceholders : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(FillPlaceholders, PutsEachValueInItsPlace)
{
    const PlaceholderCase& c = GetParam();
    const std::vector<std::string_view> values(c.Values.begin(), c.Values.end());
    EXPECT_EQ(fillPlaceholders(c.Pattern, values), c.Expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Patterns, FillPlaceholders, ::testing::Values(
    PlaceholderCase{"Файл «%1»: %2",        {"a.gvp", "нет"},  "Файл «a.gvp»: нет"},
    PlaceholderCase{"%2 of file “%1”",      {"a.gvp", "no"},   "no of file “a.gvp”"},    // reordered by a translator
    PlaceholderCase{"%1 и снова %1",        {"x"},             "x и снова x"},
    PlaceholderCase{"%1 %2",                {"%2", "b"},       "%2 b"},                  // a value is not filled again
    PlaceholderCase{"%1 %2",                {"a"},             "a %2"},                  // no value: stays
    PlaceholderCase{"100% и %0, %",         {"a"},             "100% и %0, %"},
    PlaceholderCase{"%10",                  {"a"},             "a0"},
    PlaceholderCase{"",                     {"a"},             ""}));
// clang-format on

class TranslateTest : public ::testing::Test {
protected:
    void TearDown() override { setMessageTranslator({}); }
};

TEST_F(TranslateTest, WithoutTranslatorGivesTheSource)
{
    EXPECT_EQ(translate("Runner", "Файл не найден"), "Файл не найден");
}

TEST_F(TranslateTest, AsksTheTranslatorWithContextAndSource)
{
    setMessageTranslator([](const char* context, const char* source) {
        return std::string(context) == "Runner" && std::string(source) == "Файл не найден" ? "File not found" : "";
    });
    EXPECT_EQ(translate("Runner", "Файл не найден"), "File not found");
    // Another context, or a text the translator has nothing (empty) for:
    // the Russian source, never an empty message.
    EXPECT_EQ(translate("Check", "Файл не найден"), "Файл не найден");
    EXPECT_EQ(translate("Runner", "Нет перевода"), "Нет перевода");
    setMessageTranslator({});
    EXPECT_EQ(translate("Runner", "Файл не найден"), "Файл не найден");
}

}  // namespace
}  // namespace kellerix
