#include "model/message_catalogue.h"

#include "model/error.h"

#include <utility>

namespace kellerix {

namespace {

MessageTranslator& installedTranslator()
{
    static MessageTranslator translator;
    return translator;
}

// Set on a thread while a SourceWording lives there.
thread_local bool wordingInSource = false;

}  // namespace

SourceWording::SourceWording() : previous_(wordingInSource) { wordingInSource = true; }

SourceWording::~SourceWording() { wordingInSource = previous_; }

void setMessageTranslator(MessageTranslator translator) { installedTranslator() = std::move(translator); }

std::string translate(const char* context, const char* source)
{
    if (wordingInSource) return source;
    if (const auto& translator = installedTranslator()) {
        std::string text = translator(context, source);
        if (!text.empty()) return text;
    }
    return source;
}

std::string fillPlaceholders(std::string_view pattern, std::span<const std::string_view> value)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto number = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (number < value.size()) {
                text += value[number];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

Message::Message(const char* context, const char* source)
    : sourcePattern_(source), shownPattern_(translate(context, source))
{
}

Message::Message(const std::exception& e) : sourcePattern_(sourceTextOf(e)), shownPattern_(e.what()) {}

Message Message::worded(std::string source, std::string shown)
{
    Message m("", "");
    m.sourcePattern_ = std::move(source);
    m.shownPattern_ = std::move(shown);
    return m;
}

Message Message::wordedTwice(const std::function<std::string()>& word)
{
    std::string shown = word();
    std::string source;
    {
        const SourceWording russian;
        source = word();
    }
    return worded(std::move(source), std::move(shown));
}

Message& Message::arg(std::string_view value)
{
    sourceValues_.emplace_back(value);
    shownValues_.emplace_back(value);
    return *this;
}

Message& Message::arg(const Message& value)
{
    sourceValues_.push_back(value.sourceText());
    shownValues_.push_back(value.shownText());
    return *this;
}

namespace {

std::string filled(const std::string& pattern, const std::vector<std::string>& values)
{
    const std::vector<std::string_view> views(values.begin(), values.end());
    return fillPlaceholders(pattern, views);
}

}  // namespace

std::string Message::sourceText() const { return filled(sourcePattern_, sourceValues_); }

std::string Message::shownText() const { return filled(shownPattern_, shownValues_); }

}  // namespace kellerix
