// Byte encodings of the text files the program reads and writes. Texts are
// held as UTF-8 inside the program; files may be Windows-1251 (the 8-bit
// code page of Russian systems), UTF-8, or UTF-8/UTF-16 with a byte-order
// mark.
#pragma once

#include "model/error.h"
#include <string>
#include <string_view>

namespace kellerix {

enum class TextEncoding { Ansi1251, Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom };

// A text that cannot be put into the requested encoding.
class EncodingError : public Error {
public:
    using Error::Error;
};

struct DecodedText {
    std::string utf8;       // always valid UTF-8
    TextEncoding encoding;  // what the bytes were found to be
    bool hadNonAscii;       // the text holds a character beyond ASCII
};

// Recognises the encoding of file bytes and converts them to UTF-8: a
// byte-order mark decides when present; otherwise valid UTF-8 is taken as
// UTF-8 and anything else as Windows-1251. Malformed sequences inside a
// marked text and bytes that Windows-1251 leaves undefined become U+FFFD.
DecodedText decodeText(std::string_view bytes);

// Converts UTF-8 to the file bytes of an encoding, byte-order mark
// included for the marked encodings. Throws EncodingError when the text is
// not valid UTF-8 or holds a character that Windows-1251 lacks.
std::string encodeText(std::string_view utf8, TextEncoding encoding);

// True when the text is valid UTF-8 and every character has a
// Windows-1251 code.
bool fitsCp1251(std::string_view utf8);

// Windows-1251 bytes of a UTF-8 text; characters without a code (and
// malformed sequences) become '?'.
std::string toCp1251Lossy(std::string_view utf8);

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

}  // namespace kellerix
