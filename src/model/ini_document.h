// An INI-style text held in memory: sections of lines, entries "key=value".
// Section and key names match without regard to ASCII letter case. Lines
// the program does not write (comments, unknown entries and sections) are
// kept, so a file saved over keeps them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kellerix {

class IniDocument {
public:
    IniDocument() = default;

    // Reads a text with CR LF or LF line ends. Each line is trimmed of
    // surrounding blanks; empty lines and lines before the first section
    // header are dropped.
    static IniDocument parse(std::string_view text);

    // The trimmed value after the first '=' of the entry, or the default
    // when the section or the entry does not exist.
    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // True when the section holds an entry with this key.
    bool hasKey(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing entry in its place, or appends the
    // entry at the end of its section; a new section goes to the end.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // Removes every entry of the section with this key; the other lines
    // stay in their order.
    void removeKey(std::string_view section, std::string_view key);

    // The document as text: each section as its header line, its lines and
    // one empty line; CR LF line ends.
    std::string text() const;

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;  // trimmed, never empty
        // Lower-case key -> index of the first line with that key, so a
        // lookup does not scan the section.
        std::unordered_map<std::string, std::size_t> firstEntry;
    };

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    Section& appendSection(std::string_view name);
    static void appendLine(Section& section, std::string line);
    static const std::string* findEntry(const Section& section, std::string_view key);

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // lower-case name -> index
};

}  // namespace kellerix
