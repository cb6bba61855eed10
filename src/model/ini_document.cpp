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

std::string lowerName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower) c = asciiLower(c);
    return lower;
}

bool isComment(std::string_view line) { return line.front() == ';'; }

// The lower-case key of an entry line, or nothing for a comment or a line
// without '='.
bool entryKey(std::string_view line, std::string& key)
{
    if (isComment(line)) return false;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    key = lowerName(trimmed(line.substr(0, equals)));
    return true;
}

std::string_view entryValue(std::string_view line) { return trimmed(line.substr(line.find('=') + 1)); }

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
            if (!current) current = &document.appendSection(name);
        } else if (current) {
            appendLine(*current, std::string(line));
        }
    }
    return document;
}

const IniDocument::Section* IniDocument::findSection(std::string_view name) const
{
    const auto found = sectionIndex_.find(lowerName(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

IniDocument::Section* IniDocument::findSection(std::string_view name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

IniDocument::Section& IniDocument::appendSection(std::string_view name)
{
    sectionIndex_.emplace(lowerName(name), sections_.size());
    sections_.push_back(Section{std::string(name), {}, {}});
    return sections_.back();
}

void IniDocument::appendLine(Section& section, std::string line)
{
    std::string key;
    if (entryKey(line, key)) section.firstEntry.emplace(std::move(key), section.lines.size());
    section.lines.push_back(std::move(line));
}

const std::string* IniDocument::findEntry(const Section& section, std::string_view key)
{
    const auto found = section.firstEntry.find(lowerName(key));
    return found == section.firstEntry.end() ? nullptr : &section.lines[found->second];
}

std::string IniDocument::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    if (const Section* found = findSection(section))
        if (const std::string* line = findEntry(*found, key)) return std::string(entryValue(*line));
    return std::string(defaultValue);
}

bool IniDocument::hasKey(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(section);
    return found && findEntry(*found, key);
}

void IniDocument::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string entry = std::string(key) + "=" + std::string(value);
    Section* target = findSection(section);
    if (!target) target = &appendSection(section);
    const auto found = target->firstEntry.find(lowerName(key));
    if (found != target->firstEntry.end()) {
        target->lines[found->second] = std::move(entry);
        return;
    }
    appendLine(*target, std::move(entry));
}

void IniDocument::removeKey(std::string_view section, std::string_view key)
{
    Section* target = findSection(section);
    if (!target || !findEntry(*target, key)) return;
    const std::string lower = lowerName(key);
    std::vector<std::string> kept;
    kept.reserve(target->lines.size());
    for (std::string& line : target->lines) {
        std::string lineKey;
        if (!(entryKey(line, lineKey) && lineKey == lower)) kept.push_back(std::move(line));
    }
    target->lines.clear();
    target->firstEntry.clear();
    for (std::string& line : kept) appendLine(*target, std::move(line));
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
