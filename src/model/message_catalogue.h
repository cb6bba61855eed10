// The catalogue the core's and the runner's messages are looked up in.
// Russian is the source language: a message is written in Russian where it
// is raised,
//     kellerix::translate("Runner", "Файл «%1» не найден")
// and the program that shows it may install a translator (the Qt side
// installs one backed by the English catalogue). Without one, or when the
// translator has no text for a message, the Russian text stands.
//
// The texts are extracted from the sources by Qt's lupdate, which finds
// calls of `translate` and `Message` with two string literals (context,
// source) and the QT_TRANSLATE_NOOP marks below; it does not expand
// macros, so the two literals stand in the call itself. Values go in
// afterwards (fillPlaceholders, Message::arg), never into the call:
// translators may reorder %1, %2.
//
// Only what a person reads on the screen is translated. Files (the
// parameter file, result files, the report) are written the same whatever
// the language: a message that may also be written into a file is a
// Message, which keeps its Russian text next to the translated one.
#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Marks a text of a table for extraction; the text itself is translated
// where it is shown, with kellerix::translate(context, text).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace kellerix {

// Returns the translation of `source` (UTF-8) in `context`, or nothing
// (an empty string) when it has none.
using MessageTranslator = std::function<std::string(const char* context, const char* source)>;

// Installs the translator every later translate() asks; an empty function
// removes it. Set once, before any calculation starts: translate() may be
// called from the calculation's threads and reads it without a lock.
void setMessageTranslator(MessageTranslator translator);

// The message in the interface's language: the translator's text, or the
// source when there is no translator or it has no (or an empty) text.
std::string translate(const char* context, const char* source);

// While one lives, translate() on its thread gives the Russian source: a
// text worded by code that translates as it goes is worded once more in
// Russian for a file that records it (see Message::wordedTwice).
class SourceWording {
public:
    SourceWording();
    ~SourceWording();
    SourceWording(const SourceWording&) = delete;
    SourceWording& operator=(const SourceWording&) = delete;

private:
    bool previous_;
};

// Replaces %1 ... %9 in `pattern` by the values in order, in one pass (a
// value holding "%2" stays as it is). A placeholder without a value and a
// '%' before anything else stay as they stand.
std::string fillPlaceholders(std::string_view pattern, std::span<const std::string_view> values);
inline std::string fillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    return fillPlaceholders(pattern, std::span<const std::string_view>(values.begin(), values.size()));
}

// A message in both languages: the Russian source, as files record it,
// and the interface's, as the screen shows it. The values fill %1, %2 ...
// in the order they are given:
//     Message("Run", "Файл «%1»: %2").arg(path).arg(reason)
class Message {
public:
    Message(const char* context, const char* source);
    // An exception's message as it stands in both languages (see Error).
    explicit Message(const std::exception& e);
    // Texts already worded in both languages.
    static Message worded(std::string source, std::string shown);
    // A text worded by `word`, which translates as it goes: called once
    // for the interface's language and once under SourceWording.
    static Message wordedTwice(const std::function<std::string()>& word);

    // A value the same in both languages (a number, a file name, a key).
    Message& arg(std::string_view value);
    // A fragment that is translated itself: each language gets its own.
    Message& arg(const Message& value);

    std::string sourceText() const;  // Russian
    std::string shownText() const;   // in the interface's language

private:
    std::string sourcePattern_, shownPattern_;
    std::vector<std::string> sourceValues_, shownValues_;
};

}  // namespace kellerix
