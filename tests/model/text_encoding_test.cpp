#include "model/text_encoding.h"

#include <gtest/gtest.h>

namespace kellerix {
namespace {

// "Подвал" in UTF-8 and in Windows-1251.
constexpr std::string_view PodvalUtf8 = "Подвал";
constexpr std::string_view PodvalCp1251 = "\xCF\xEE\xE4\xE2\xE0\xEB";

TEST(TextEncodingTest, DecodeRecognisesTheEncodingOfFileBytes)
{
    const struct {
        std::string_view bytes;
        TextEncoding encoding;
        std::string_view utf8;
        bool nonAscii;
    } cases[] = {
        {"a=1", TextEncoding::Utf8, "a=1", false},
        {"\xEF\xBB\xBF"
         "a=1",
         TextEncoding::Utf8Bom, "a=1", false},
        {"x=\xD0\x9F\xD0\xBE", TextEncoding::Utf8, "x=По", true},
        {"x=\xCF\xEE\xE4\xE2\xE0\xEB", TextEncoding::Ansi1251, "x=Подвал", true},
        {std::string_view("\xFF\xFE"
                          "a\0\x1F\x04",
                          6),
         TextEncoding::Utf16LeBom, "aП", true},
        {std::string_view("\xFE\xFF\0a\x04\x1F", 6), TextEncoding::Utf16BeBom, "aП", true},
        {"\x98", TextEncoding::Ansi1251, "\xEF\xBF\xBD", true},  // undefined in Windows-1251
        {"\xEF\xBB\xBF\xFF", TextEncoding::Utf8Bom, "\xEF\xBF\xBD", true},
        {"", TextEncoding::Utf8, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.utf8, c.utf8);
        EXPECT_EQ(decoded.hadNonAscii, c.nonAscii);
    }
}

TEST(TextEncodingTest, EncodeAndDecodeRoundTripInEveryEncoding)
{
    const std::string text = "[Temperature levels]\r\nLevel1 Name=Подвал №1\r\n";
    for (TextEncoding encoding : {TextEncoding::Ansi1251, TextEncoding::Utf8, TextEncoding::Utf8Bom,
                                  TextEncoding::Utf16LeBom, TextEncoding::Utf16BeBom}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        const DecodedText decoded = decodeText(encodeText(text, encoding));
        EXPECT_EQ(decoded.encoding, encoding);
        EXPECT_EQ(decoded.utf8, text);
    }
    EXPECT_EQ(encodeText(PodvalUtf8, TextEncoding::Ansi1251), PodvalCp1251);
}

TEST(TextEncodingTest, CharactersOutsideWindows1251AreDetected)
{
    EXPECT_TRUE(fitsCp1251("Подвал №1, 5 °C, 10 €"));
    EXPECT_FALSE(fitsCp1251("м²"));
    EXPECT_FALSE(fitsCp1251("\xFF"));
    EXPECT_THROW(encodeText("м²", TextEncoding::Ansi1251), EncodingError);
    EXPECT_EQ(toCp1251Lossy("м² 水a"), "\xEC? ?a");
}

}  // namespace
}  // namespace kellerix
