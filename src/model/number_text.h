// Number texts of the whole program: the grammar of number texts, the
// general 15-digit format, and rounding with ties to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/floating_point.h"
#include "model/message_catalogue.h"

namespace kellerix {

// The kind of number a text was to be.
enum class NumberKind { Real, Integer };

// Where a text stood: a parameter file's section and key, or a climate
// file's line and field; the file when it is known. Empty parts (a line
// of 0) are unknown.
struct TextPlace {
    std::string File{};
    std::string Section{}, Key{};  // a parameter file's entry
    int Line = 0;                  // a climate file's line, from 1
    int Field = 0;                 // its field, from 1
    std::string FieldName{};       // the field's name, in Russian, in the catalogue's context "Climate"
};

// A text that is not a valid number, or (with a message of its own) a
// number that cannot stand where it was read. The error carries the text,
// the kind of number and, once it is known, the place; the message is
// worded from these fields. Without a place it is the short phrase the
// number conversion has always given, "'text' is not a valid floating
// point value"; with one it names the file, section and key (or line and
// field) and the value in the interface's language, the value escaped and
// cut as shownValue does.
class ConversionError : public Error {
public:
    // A failure with a message of its own (a count beyond its bound, a
    // value beyond what is possible).
    explicit ConversionError(const Message& message);
    // A text that is not a number of `kind`.
    ConversionError(std::string_view text, NumberKind kind);

    // The same failure at `place`: the parts `place` gives replace those
    // known, the others stay.
    ConversionError at(const TextPlace& place) const;

    // True for a text that is no number; false for a message of its own.
    bool isNumberText() const { return numberText_; }
    const std::string& text() const { return text_; }
    NumberKind kind() const { return kind_; }
    const TextPlace& place() const { return place_; }
    bool hasPlace() const { return !place_.Key.empty() || place_.Line > 0; }

    // What is wrong with the text, without the place: "«x» не число",
    // "«x» не целое число", "значение не задано"; or the failure's own
    // message.
    Message reason() const;

private:
    ConversionError(const Message& message, const ConversionError& from, const TextPlace& place);
    std::string text_;
    NumberKind kind_ = NumberKind::Real;
    bool numberText_ = false;
    TextPlace place_;
    std::string ownSource_, ownShown_;  // the message of a failure of its own, without the place
};

// A value as a message quotes it: control bytes (a NUL among them) as
// \xNN, and at most `longest` bytes (cut between characters, then "…").
std::string shownValue(std::string_view text, std::size_t longest = 40);

// Text -> real: optional spaces, optional sign, digits with at most one
// decimal separator (it may stand first or last), an optional exponent
// (E or e, optional sign, digits), optional spaces. Correctly rounded to
// long double. Throws ConversionError "'text' is not a valid floating
// point value".
Ext parseReal(std::string_view text, char decimalSeparator);

// parseReal, then rounded to float where the value is stored.
float parseFloat(std::string_view text, char decimalSeparator);

// Text -> integer: decimal digits with an optional sign, 32-bit range.
// Throws ConversionError "'text' is not a valid integer value".
int parseInt(std::string_view text);

// parseReal / parseInt that answer false instead of throwing.
bool tryParseReal(std::string_view text, char decimalSeparator, Ext& value);
bool tryParseInt(std::string_view text, int& value);

// General format with at most 15 significant digits: fixed notation for
// magnitudes from 0.00001 with at most 15 integer digits, otherwise
// scientific ("1E-6", "1,5E20"); trailing zeros removed.
std::string formatGeneral(Ext value, char decimalSeparator);

// Nearest integer, ties to the even integer (2.5 -> 2, 3.5 -> 4).
// Throws ArithmeticError when the value has no 64-bit integer.
std::int64_t roundHalfEven(Ext value);

// RoundTo(x, digit) with digit = −n: x·10ⁿ rounded (ties to even), then
// multiplied by 10⁻ⁿ; roundTo(8.3999996, -1) is 8.4.
Ext roundTo(Ext value, int digit);

}  // namespace kellerix
