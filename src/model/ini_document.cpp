#include "model/ini_document.h"

#include <utility>

namespace kellerix {
namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

bool isComment(std::string_view line) { return line.front() == ';'; }

// The entry of a line with this key: its position of '=' or npos.
std::size_t entrySeparator(std::string_view line, std::string_view key)
{
    if (isComment(line)) return std::string_view::npos;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !sameName(trimmed(line.substr(0, equals)), key))
        return std::string_view::npos;
    return equals;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text)
{
    IniDocument document;
    Section* current = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view name = trimmed(line.substr(1, line.size() - 2));
            current = document.findSection(name);
            if (!current) {
                document.sections_.push_back(Section{std::string(name), {}});
                current = &document.sections_.back();
            }
        } else if (current) {
            current->lines.emplace_back(line);
        }
    }
    return document;
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const
{
    for (const Section& section : sections_)
        if (sameName(section.name, name)) return &section;
    return nullptr;
}

IniDocument::Section* IniDocument::findSection(std::string_view name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

std::string IniDocument::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    if (const Section* found = findSection(section)) {
        for (const std::string& line : found->lines) {
            const std::size_t equals = entrySeparator(line, key);
            if (equals != std::string_view::npos)
                return std::string(trimmed(std::string_view(line).substr(equals + 1)));
        }
    }
    return std::string(defaultValue);
}

bool IniDocument::hasKey(std::string_view section, std::string_view key) const
{
    if (const Section* found = findSection(section))
        for (const std::string& line : found->lines)
            if (entrySeparator(line, key) != std::string_view::npos) return true;
    return false;
}

void IniDocument::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string entry = std::string(key) + "=" + std::string(value);
    Section* target = findSection(section);
    if (!target) {
        sections_.push_back(Section{std::string(section), {}});
        target = &sections_.back();
    }
    for (std::string& line : target->lines) {
        if (entrySeparator(line, key) != std::string_view::npos) {
            line = std::move(entry);
            return;
        }
    }
    target->lines.push_back(std::move(entry));
}

std::string IniDocument::text() const
{
    std::string out;
    for (const Section& section : sections_) {
        out += "[" + section.name + "]\r\n";
        for (const std::string& line : section.lines) out += line + "\r\n";
        out += "\r\n";
    }
    return out;
}

}  // namespace kellerix
