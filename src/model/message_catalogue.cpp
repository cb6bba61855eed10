#include "model/message_catalogue.h"

#include <utility>

namespace kellerix {

namespace {

MessageTranslator& installedTranslator()
{
    static MessageTranslator translator;
    return translator;
}

}  // namespace

void setMessageTranslator(MessageTranslator translator) { installedTranslator() = std::move(translator); }

std::string translate(const char* context, const char* source)
{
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

}  // namespace kellerix
