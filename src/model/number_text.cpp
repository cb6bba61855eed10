/*
 * Turns number texts into values and back, rounds, and words the errors for texts that fail.
 * Reading has two stages: normaliseReal checks the grammar and rewrites the text with '.', then
 * strtold_l converts it, so the process locale does not decide what is accepted. The try functions
 * answer false and leave their output untouched; parseReal and parseInt wrap them and throw a
 * ConversionError holding the raw text. Code further up adds the place through at(), which builds
 * a new error from the kept fields. Writing and rounding are separate: formatGeneral rearranges
 * the digits of a scientific text, and roundTo rests on roundHalfEven.
 */
#include "model/number_text.h"

#include <cerrno>
#include <cfenv>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <stdexcept>

#include "model/machine_number.h"

namespace kellerix {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "C" locale for strtold, created once.
locale_t cLocale()
{
    // Built on first use and kept until the program ends, so parsing pays for newlocale once and
    // does not depend on setlocale calls elsewhere.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Validates the grammar and returns the text rewritten with '.' as the
// decimal point and without the surrounding spaces; empty when invalid.
std::string normaliseReal(std::string_view text, char separator)
{
    std::size_t pos = 0, end = text.size();
    while (pos < end && isSpace(text[pos])) ++pos;
    while (end > pos && isSpace(text[end - 1])) --end;
    std::string out;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) out += text[pos++];
    int digits = 0;
    bool separatorSeen = false;
    for (; pos < end; ++pos) {
        const char c = text[pos];
        if (isDigit(c)) {
            out += c;
            ++digits;
        } else if (c == separator && !separatorSeen) {
            out += '.';
            separatorSeen = true;
        } else {
            // The first character outside the mantissa ends the loop without judging it: it may
            // start an exponent. With ',' as the separator, "1.5" stops at the '.', and the test
            // that the whole text was used rejects it below.
            break;
        }
    }
    // Counts digits on both sides of the separator, so ",5" and "5," pass while a lone sign, a
    // lone separator or a blank text does not.
    if (digits == 0) return {};
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        out += 'e';
        ++pos;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) out += text[pos++];
        int expDigits = 0;
        for (; pos < end && isDigit(text[pos]); ++pos, ++expDigits) out += text[pos];
        if (expDigits == 0) return {};
    }
    if (pos != end) return {};
    return out;
}

// The conversion's own short phrase, as it has always read.
std::string phrase(std::string_view text, NumberKind kind)
{
    return "'" + std::string(text) + "' is not a valid " + (kind == NumberKind::Integer ? "integer" : "floating point") +
           " value";
}

// The place's words before the reason: "Файл «calc.gvp», раздел «…»,
// параметр «…»" or "Файл климата «Climate.csv», строка 3, поле 1
// (солнечная радиация)".
Message placeWords(const TextPlace& at)
{
    // A line number marks a climate file and takes precedence over section and key. Without a line
    // or key, a field is named alone, and failing that the file.
    if (at.Line > 0) {
        Message line = at.Field > 0 ? Message("Conversion", "Файл климата «%1», строка %2, поле %3 (%4)")
                                    : Message("Conversion", "Файл климата «%1», строка %2");
        line.arg(shownValue(at.File, 200)).arg(std::to_string(at.Line));
        if (at.Field > 0) line.arg(std::to_string(at.Field)).arg(Message("Climate", at.FieldName.c_str()));
        return line;
    }
    if (at.Key.empty()) {
        if (at.Field > 0)
            return Message("Conversion", "Поле %1 (%2)").arg(std::to_string(at.Field)).arg(Message("Climate", at.FieldName.c_str()));
        return Message("Conversion", "Файл «%1»").arg(shownValue(at.File, 200));
    }
    if (at.File.empty())
        return Message("Conversion", "Раздел «%1», параметр «%2»").arg(at.Section).arg(at.Key);
    return Message("Conversion", "Файл «%1», раздел «%2», параметр «%3»")
        .arg(shownValue(at.File, 200))
        .arg(at.Section)
        .arg(at.Key);
}

}  // namespace

// numberText_ stays false here, which makes reason() repeat this message instead of quoting text_,
// which is empty.
ConversionError::ConversionError(const Message& message)
    : Error(message), ownSource_(message.sourceText()), ownShown_(message.shownText())
{
}

ConversionError::ConversionError(std::string_view text, NumberKind kind)
    : Error(phrase(text, kind)), text_(text), kind_(kind), numberText_(true)
{
}

// The wrapped message goes to the base class, while the bare reason is copied from `from`. That
// lets at() be applied again without nesting one place inside another.
ConversionError::ConversionError(const Message& message, const ConversionError& from, const TextPlace& place)
    : Error(message),
      text_(from.text_),
      kind_(from.kind_),
      numberText_(from.numberText_),
      place_(place),
      ownSource_(from.ownSource_),
      ownShown_(from.ownShown_)
{
}

Message ConversionError::reason() const
{
    if (!numberText_) return Message::worded(ownSource_, ownShown_);
    if (text_.empty()) return Message("Conversion", "значение не задано");
    return (kind_ == NumberKind::Integer ? Message("Conversion", "«%1» не целое число")
                                         : Message("Conversion", "«%1» не число"))
        .arg(shownValue(text_));
}

ConversionError ConversionError::at(const TextPlace& place) const
{
    TextPlace merged = place_;
    const auto fill = [](auto& part, const auto& given, const auto& none) {
        if (given != none) part = given;
    };
    // Merging part by part lets the place be built in steps: one caller gives section and key, a
    // later one only the file, and the new message names all three.
    fill(merged.File, place.File, std::string());
    fill(merged.Section, place.Section, std::string());
    fill(merged.Key, place.Key, std::string());
    fill(merged.Line, place.Line, 0);
    fill(merged.Field, place.Field, 0);
    fill(merged.FieldName, place.FieldName, std::string());
    const Message why = reason();
    // The failure's own message may end its sentence itself.
    const bool closed = why.sourceText().ends_with('.');
    Message words = closed ? Message("Conversion", "%1: %2") : Message("Conversion", "%1: %2.");
    words.arg(placeWords(merged)).arg(why);
    return ConversionError(words, *this, merged);
}

std::string shownValue(std::string_view text, std::size_t longest)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    std::string out;
    std::size_t i = 0;
    // A character of several bytes being copied: where it starts in
    // `out`, and its bytes so far.
    bool open = false;
    std::size_t characterStart = 0, characterBytes = 0;
    // The limit is compared with the bytes written, not those read, because one control byte
    // becomes four: 0x1F is written as \x1F.
    for (; i < text.size() && out.size() < longest; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xC0) {
            open = true;
            characterStart = out.size();
            characterBytes = 0;
        } else if (!continuation(c)) {
            open = false;
        }
        ++characterBytes;
        if (c < 0x20 || c == 0x7F)
            ((out += "\\x") += Hex[c >> 4]) += Hex[c & 15];
        else
            out += static_cast<char>(c);
    }
    // Input left over means the text was cut. With longest = 3 and "aaЖ" (61 61 D0 96), the loop
    // stops after D0; 96 is a continuation byte, so D0 is dropped and the result is "aa…".
    if (i < text.size()) {
        // Cut between characters: a character of UTF-8 (at most four
        // bytes) whose continuation was not copied goes whole; bytes that
        // are no character of UTF-8 are cut where they stand.
        if (open && continuation(static_cast<unsigned char>(text[i])) && characterBytes < 4)
            out.resize(characterStart);
        out += "…";
    }
    return out;
}

bool tryParseReal(std::string_view text, char decimalSeparator, Ext& value)
{
    const std::string normal = normaliseReal(text, decimalSeparator);
    if (normal.empty()) return false;
    fenv_t saved;
    feholdexcept(&saved);  // the conversion itself raises no fault of the caller's
    // strtold_l sets errno on a range error but does not clear it on success, so an old ERANGE
    // would be taken for this call's.
    errno = 0;
    char* endPtr = nullptr;
    const Ext v = strtold_l(normal.c_str(), &endPtr, cLocale());
    // ERANGE is also reported for underflow. Requiring an infinite result rejects "1e5000" but
    // lets "1e-5000" through as zero or a tiny value.
    const bool overflow = errno == ERANGE && std::isinf(v);
    fesetenv(&saved);
    if (overflow || endPtr != normal.c_str() + normal.size()) return false;
    value = v;
    return true;
}

Ext parseReal(std::string_view text, char decimalSeparator)
{
    Ext v;
    if (!tryParseReal(text, decimalSeparator, v)) throw ConversionError(text, NumberKind::Real);
    return v;
}

float parseFloat(std::string_view text, char decimalSeparator)
{
    return static_cast<float>(parseReal(text, decimalSeparator));
}

bool tryParseInt(std::string_view text, int& value)
{
    std::size_t pos = 0;
    bool negative = false;
    // No spaces are skipped here, unlike in normaliseReal: " 5" is not an integer text.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (pos == text.size()) return false;
    long long v = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos])) return false;
        v = v * 10 + (text[pos] - '0');
        // One more than INT_MAX is let through because the sign is applied later: "-2147483648"
        // needs 2147483648 here, and the same digits without a minus fail the range test below.
        // Stopping inside the loop also keeps long digit strings from overflowing v.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

int parseInt(std::string_view text)
{
    int v;
    if (!tryParseInt(text, v)) throw ConversionError(text, NumberKind::Integer);
    return v;
}

std::string formatPrintfC(double value, char conversion, int precision)
{
    // to_chars with a precision formats as printf does in the "C" locale.
    char buf[400];
    // Conversions other than 'f' are formatted as 'g'. In fixed form the largest doubles take 309
    // integer digits, so with sign and point the buffer leaves room for 89 decimals; beyond that
    // to_chars reports an error.
    const std::chars_format format = conversion == 'f' ? std::chars_format::fixed : std::chars_format::general;
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, format, precision);
    if (error != std::errc()) throw std::logic_error("formatPrintfC: no room for the number");
    return std::string(buf, end);
}

std::string formatGeneral(Ext value, char decimalSeparator)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";

    // 15 significant digits, correctly rounded: d.dddddddddddddde±x
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", value);
    std::string s(buf);
    const std::size_t ePos = s.find('e');
    // The exponent is read from the rounded text rather than computed, so a carry is included:
    // 9.9999999999999999 prints as 1.00000000000000e+01 and gives 1.
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    const bool negative = s[0] == '-';
    // Keeping digits alone drops the decimal point whatever character the current locale made
    // snprintf print.
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (isDigit(s[i])) digits += s[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += '0';
            out += decimalSeparator;
            // For 0.00123 the digits are "123" and the exponent is -3, so two zeros follow the
            // separator: "0,00123".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
            // For 1500 the digits are "15" and intDigits is 4, so two zeros are put back that were
            // stripped as trailing ones.
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits);
                out += decimalSeparator;
                out += digits.substr(intDigits);
            }
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

std::int64_t roundHalfEven(Ext value)
{
    // nearbyintl follows the current rounding mode: to nearest, ties to even.
    const Ext r = std::nearbyintl(value);
    // Written as a negated range test so that a NaN, for which both comparisons are false, throws
    // as well instead of reaching the cast.
    if (!(r >= -9.2233720368547758e18L && r < 9.2233720368547758e18L))
        throw ArithmeticError("Число " + formatGeneral(value, '.') + " не помещается в целое");
    return static_cast<std::int64_t>(r);
}

Ext roundTo(Ext value, int digit)
{
    Ext scale = 1;
    // One of the two loops runs, depending on the sign of digit: -2 gives a scale of 100 (two
    // decimals), 2 gives 0.01 (whole hundreds, 1260 becoming 1300), and 0 leaves 1.
    for (int i = 0; i < -digit; ++i) scale *= 10;
    for (int i = 0; i < digit; ++i) scale /= 10;
    return static_cast<Ext>(roundHalfEven(value * scale)) * (1.0L / scale);
}

}  // namespace kellerix
