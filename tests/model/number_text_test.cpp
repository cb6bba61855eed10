#include "model/number_text.h"

#include <climits>
#include <gtest/gtest.h>

namespace kellerix {
namespace {

TEST(NumberTextTest, ParseRealAcceptsTheGrammarWithCommaSeparator)
{
    const struct {
        const char* text;
        Ext value;
    } cases[] = {
        {"0,5", 0.5L},         {" 5E-1 ", 0.5L}, {",5", 0.5L},    {"5,", 5.0L},
        {"-1,5e+3", -1500.0L}, {"+2", 2.0L},     {"\t7\t", 7.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseReal(c.text, ','), c.value);
    }
    EXPECT_EQ(parseFloat("0,4", ','), 0.4f);
    EXPECT_EQ(parseReal("0.5", '.'), 0.5L);
}

TEST(NumberTextTest, ParseRealRejectsWhatIsNotANumber)
{
    const char* const rejected[] = {"0.5", "", " ", "1,2,3", "1e", "e5", "1 000", "+", "inf", "nan", "0x10", ","};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        Ext value = 0;
        EXPECT_FALSE(tryParseReal(text, ',', value));
        EXPECT_THROW(parseReal(text, ','), ConversionError);
    }
    try {
        parseReal("0.5", ',');
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'0.5' is not a valid floating point value");
    }
}

TEST(NumberTextTest, ParseIntTakesDecimalDigitsWithSignOnly)
{
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseInt("-2147483648"), INT_MIN);
    EXPECT_EQ(parseInt("2147483647"), INT_MAX);
    for (const char* text : {"1,0", " 1", "1 ", "2147483648", "-2147483649", "", "-", "0x10"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parseInt(text), ConversionError);
    }
    try {
        parseInt("abc");
        FAIL() << "no conversion error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
}

TEST(NumberTextTest, FormatGeneralWritesFifteenSignificantDigits)
{
    const struct {
        Ext value;
        const char* text;
    } cases[] = {
        {0.4f, "0,400000005960464"},
        {2.04f, "2,03999996185303"},
        {-2.35f, "-2,34999990463257"},
        {7, "7"},
        {0, "0"},
        {1e-6L, "1E-6"},
        {0.00001L, "0,00001"},
        {1e15L, "1E15"},
        {123456789012345.0L, "123456789012345"},
        {1.5e20L, "1,5E20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatGeneral(c.value, ','), c.text);
    }
    EXPECT_EQ(formatGeneral(0.5L, '.'), "0.5");
}

TEST(NumberTextTest, RoundingGoesToTheEvenNeighbourOnTies)
{
    const struct {
        Ext value;
        std::int64_t rounded;
    } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0}, {2.6L, 3}, {-2.4L, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(roundHalfEven(c.value), c.rounded);
    }
}

TEST(NumberTextTest, RoundToOneDecimalBringsAFloatSumBackToItsDecimal)
{
    const float step = 2.8f;
    float sum = 0;
    for (int i = 0; i < 3; ++i) sum = static_cast<float>(sum + step);
    ASSERT_NE(formatGeneral(sum, ','), "8,4");  // the float sum lies just below 8.4
    EXPECT_EQ(formatGeneral(roundTo(sum, -1), ','), "8,4");
    EXPECT_EQ(formatGeneral(roundTo(5.25L, -1), ','), "5,2");
}

TEST(NumberTextTest, CheckFloatingPointTurnsRaisedFlagsIntoAnError)
{
    clearFloatingPoint();
    volatile Ext third = 1.0L / 3;  // inexact only
    (void)third;
    EXPECT_NO_THROW(checkFloatingPoint());

    volatile Ext zero = 0;
    volatile Ext infinite = 1.0L / zero;
    (void)infinite;
    EXPECT_THROW(checkFloatingPoint(), ArithmeticError);
    EXPECT_NO_THROW(checkFloatingPoint());  // the error cleared the flags
}

// A value as a message quotes it: control bytes escaped, at most 40 bytes,
// cut between the characters of UTF-8, never inside one.
struct ShownValueCase {
    const char* Name;
    std::string Text;
    std::string Shown;
};

class ShownValueTest : public ::testing::TestWithParam<ShownValueCase> {};

TEST_P(ShownValueTest, EscapesAndCuts) { EXPECT_EQ(shownValue(GetParam().Text), GetParam().Shown); }

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShownValueTest,
    ::testing::Values(ShownValueCase{"Short", "12,5", "12,5"},
                      ShownValueCase{"ControlBytes", std::string("\x1B[2J\0x", 6), "\\x1B[2J\\x00x"},
                      ShownValueCase{"LongCut", repeated("7", 100), repeated("7", 40) + "…"},
                      ShownValueCase{"CutBeforeASplitCharacter", "1" + repeated("я", 30), "1" + repeated("я", 19) + "…"},
                      ShownValueCase{"CutAfterAWholeCharacter", repeated("я", 30), repeated("я", 20) + "…"},
                      // Bytes that are no UTF-8 (continuations without a lead)
                      // are cut where they stand.
                      ShownValueCase{"StrayContinuationBytes", "120;" + repeated("\x89", 60),
                                     "120;" + repeated("\x89", 36) + "…"},
                      ShownValueCase{"EscapeBeforeTheCut", repeated("\x01", 12) + "яя", repeated("\\x01", 10) + "…"}),
    [](const ::testing::TestParamInfo<ShownValueCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kellerix
