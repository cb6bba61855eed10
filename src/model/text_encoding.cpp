#include "model/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace kellerix {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";
constexpr std::string_view ReplacementChar = "\xEF\xBF\xBD";  // U+FFFD

constexpr const char* Cp1251Name = "CP1251";

// Without the cast a byte such as 0xC2 would be negative where char is signed and turn into a huge
// unsigned value, failing the range tests.
unsigned byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Length of the well-formed UTF-8 sequence starting at pos, 0 when the
// bytes there are malformed.
std::size_t utf8SequenceLength(std::string_view s, std::size_t pos)
{
    const unsigned lead = byteAt(s, pos);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // range of the second byte
    // 0xC0 and 0xC1 could begin nothing but overlong forms of ASCII, so two-byte leads start at
    // 0xC2. A continuation byte in lead position ends in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed. The test must precede the reads
    // below, which reach pos + length - 1.
    if (pos + length > s.size()) return 0;
    const unsigned second = byteAt(s, pos + 1);
    if (second < low || second > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        const unsigned next = byteAt(s, pos + i);
        if (next < 0x80 || next > 0xBF) return 0;
    }
    return length;
}

// Malformed bytes replaced by U+FFFD, one per byte.
std::string repairUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t length = utf8SequenceLength(s, pos);
        if (length == 0) {
            out += ReplacementChar;
            // Steps over one byte, not the whole broken sequence: E2 82 41 gives two U+FFFD and
            // then the letter A.
            ++pos;
        } else {
            out.append(s.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

bool hasNonAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// One iconv conversion descriptor for the duration of a conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from))
    {
        // iconv_open reports failure as -1, not null. A throw here skips the destructor, so the
        // invalid descriptor does not reach iconv_close.
        if (descriptor_ == reinterpret_cast<iconv_t>(-1))
            throw EncodingError(Message("Encoding", "Преобразование кодировки %1 в %2 недоступно").arg(from).arg(to));
    }
    ~Converter() { iconv_close(descriptor_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Appends the conversion of `in` to `out` and answers how many input
    // bytes were consumed; fewer than in.size() means the input at that
    // point cannot be converted (or ends in the middle of a character).
    std::size_t convert(std::string_view in, std::string& out)
    {
        char* inPtr = const_cast<char*>(in.data());  // iconv does not write to its input
        std::size_t inLeft = in.size();
        char buffer[4096];
        for (;;) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(descriptor_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (result != static_cast<std::size_t>(-1)) return in.size() - inLeft;
            // E2BIG means a full buffer: its bytes are already in `out` and inPtr has advanced, so
            // the loop goes on. Other errors leave inPtr at the input that failed.
            if (errno != E2BIG) return in.size() - inLeft;
        }
    }

private:
    iconv_t descriptor_;
};

// Converts the whole input; at every point that does not convert,
// onFailure(rest, out) appends a stand-in (or throws) and answers how many
// bytes of `rest` to skip.
template <class OnFailure>
std::string convertAll(const char* to, const char* from, std::string_view in, OnFailure onFailure)
{
    Converter converter(to, from);
    std::string out;
    out.reserve(in.size() * 2);
    while (!in.empty()) {
        in.remove_prefix(converter.convert(in, out));
        // The callback sees `in` starting at the failed character. It must answer from 1 to
        // in.size(): zero would meet the same failure for ever, and more is undefined for
        // remove_prefix.
        if (!in.empty()) in.remove_prefix(onFailure(in, out));
    }
    return out;
}

std::string decodeWith(const char* from, std::string_view bytes, std::size_t unitSize)
{
    // Skipping a whole code unit keeps UTF-16 aligned after a lone surrogate. With an odd byte
    // left at the end, min(2, 1) skips just that byte.
    return convertAll("UTF-8", from, bytes, [unitSize](std::string_view rest, std::string& out) {
        out += ReplacementChar;
        return std::min(unitSize, rest.size());
    });
}

std::string encodeUtf16(std::string_view utf8, const char* to, std::string_view bom)
{
    // The mark is put in front by hand because iconv writes none for encoding names that state the
    // byte order.
    return std::string(bom) + convertAll(to, "UTF-8", utf8, [](std::string_view, std::string&) -> std::size_t {
               throw EncodingError(Message("Encoding", "Текст не удалось перевести в UTF-16"));
           });
}

}  // namespace

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

DecodedText decodeText(std::string_view bytes)
{
    DecodedText decoded;
    // Marks are tested before validity, since EF BB BF is itself valid UTF-8 and would otherwise
    // stay in the text as U+FEFF.
    if (bytes.starts_with(Utf8Bom)) {
        decoded.utf8 = repairUtf8(bytes.substr(Utf8Bom.size()));
        decoded.encoding = TextEncoding::Utf8Bom;
    } else if (bytes.starts_with(Utf16LeBom)) {
        decoded.utf8 = decodeWith("UTF-16LE", bytes.substr(Utf16LeBom.size()), 2);
        decoded.encoding = TextEncoding::Utf16LeBom;
    } else if (bytes.starts_with(Utf16BeBom)) {
        decoded.utf8 = decodeWith("UTF-16BE", bytes.substr(Utf16BeBom.size()), 2);
        decoded.encoding = TextEncoding::Utf16BeBom;
    } else if (isValidUtf8(bytes)) {
        decoded.utf8 = std::string(bytes);
        decoded.encoding = TextEncoding::Utf8;
    } else {
        // The bytes CF F0 E8 end here: CF asks for a continuation byte and F0 is none, so they are
        // read as «При».
        decoded.utf8 = decodeWith(Cp1251Name, bytes, 1);
        decoded.encoding = TextEncoding::Ansi1251;
    }
    decoded.hadNonAscii = hasNonAscii(decoded.utf8);
    return decoded;
}

std::string encodeText(std::string_view utf8, TextEncoding encoding)
{
    // Because the text is valid here, the failure callback below finds a sequence length of at
    // least 1 and can quote the whole character.
    if (!isValidUtf8(utf8))
        throw EncodingError(Message("Encoding", "Текст содержит недопустимую последовательность UTF-8"));
    switch (encoding) {
    case TextEncoding::Utf8: return std::string(utf8);
    case TextEncoding::Utf8Bom: return std::string(Utf8Bom) + std::string(utf8);
    case TextEncoding::Utf16LeBom: return encodeUtf16(utf8, "UTF-16LE", Utf16LeBom);
    case TextEncoding::Utf16BeBom: return encodeUtf16(utf8, "UTF-16BE", Utf16BeBom);
    case TextEncoding::Ansi1251: break;
    }
    return convertAll(Cp1251Name, "UTF-8", utf8, [](std::string_view rest, std::string&) -> std::size_t {
        const std::string character(rest.substr(0, utf8SequenceLength(rest, 0)));
        throw EncodingError(Message("Encoding", "Символ «%1» нельзя записать в кодировке Windows-1251").arg(character));
    });
}

bool fitsCp1251(std::string_view utf8)
{
    if (!isValidUtf8(utf8)) return false;
    bool fits = true;
    // The converted bytes are thrown away. Skipping all of `rest` empties the input and so ends
    // the loop; an empty text meets no failure and fits.
    convertAll(Cp1251Name, "UTF-8", utf8, [&fits](std::string_view rest, std::string&) {
        fits = false;
        return rest.size();  // one misfit settles it
    });
    return fits;
}

std::string toCp1251Lossy(std::string_view utf8)
{
    return convertAll(Cp1251Name, "UTF-8", utf8, [](std::string_view rest, std::string& out) {
        out += '?';
        // A three-byte character without a code becomes one '?'. A malformed byte has length 0,
        // which max raises to 1 so that the loop advances.
        return std::max<std::size_t>(1, utf8SequenceLength(rest, 0));
    });
}

}  // namespace kellerix
