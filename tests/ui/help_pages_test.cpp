// The help page in its two languages. The English page is the Russian one
// translated block for block, so both must keep one outline: the same
// headings, paragraphs, list items, table cells and preformatted blocks in
// the same order, each with the same figures (a decimal comma and a decimal
// point read alike), the same anchors, links between sections and
// pictures. A section, a paragraph or a measured figure changed in one
// page and not in the other shows here. The English page holds no Russian
// text apart from the names it quotes from files that stay Russian.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace kellerix::test {
namespace {

struct PageOutline {
    // One entry per block element: its tag, then the figures of its text.
    std::vector<std::string> Blocks;
    std::vector<std::string> Anchors;        // id and name attributes, in order
    std::vector<std::string> InternalLinks;  // targets of href="#…", in order
    std::vector<std::string> Pictures;       // src of the images, in order
};

bool isBlockTag(const std::string& tag)
{
    static const std::set<std::string> blocks{
        "h1", "h2", "h3", "h4", "h5", "h6", "p",   "ul",     "ol",         "li",         "dl", "dt", "dd",
        "table", "tr", "th", "td", "pre", "div", "section", "figure", "figcaption", "img", "blockquote", "hr"};
    return blocks.count(tag) != 0;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The figures of a run of text, a decimal comma read as a point; character
// references are dropped first so their digits do not count.
std::set<std::string> figuresOf(const std::string& text)
{
    static const std::regex reference("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);");
    static const std::regex number("[0-9]+(?:[.,][0-9]+)?");
    const std::string plain = std::regex_replace(text, reference, " ");
    std::set<std::string> figures;
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), number); it != std::sregex_iterator(); ++it) {
        std::string figure = it->str();
        std::replace(figure.begin(), figure.end(), ',', '.');
        figures.insert(figure);
    }
    return figures;
}

// The outline of a page's body.
PageOutline outlineOf(const std::string& html)
{
    static const std::regex comment("<!--[\\s\\S]*?-->");
    static const std::regex tag("<(/?)([a-zA-Z][a-zA-Z0-9]*)((?:[^>\"']|\"[^\"]*\"|'[^']*')*)>");
    static const std::regex attribute("([a-zA-Z-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')");
    std::string page = std::regex_replace(html, comment, "");
    const std::size_t body = lower(page).find("<body");
    if (body != std::string::npos) page.erase(0, body);

    PageOutline outline;
    std::set<std::string> figures;
    const auto closeBlock = [&] {
        if (outline.Blocks.empty()) return;
        for (const std::string& f : figures) outline.Blocks.back() += " " + f;
        figures.clear();
    };
    std::size_t textFrom = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::set<std::string> text = figuresOf(page.substr(textFrom, std::size_t(m.position(0)) - textFrom));
        figures.insert(text.begin(), text.end());
        textFrom = std::size_t(m.position(0) + m.length(0));
        if (!m[1].str().empty()) continue;  // an end tag
        const std::string name = lower(m[2].str());
        if (isBlockTag(name)) {
            closeBlock();
            outline.Blocks.push_back(name + ":");
        }
        const std::string attributes = m[3].str();
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             a != std::sregex_iterator(); ++a) {
            const std::string key = lower((*a)[1].str());
            const std::string value = (*a)[2].matched ? (*a)[2].str() : (*a)[3].str();
            if (key == "id" || (key == "name" && name == "a"))
                outline.Anchors.push_back(value);
            else if (key == "href" && !value.empty() && value[0] == '#')
                outline.InternalLinks.push_back(value.substr(1));
            else if (key == "src" && name == "img")
                outline.Pictures.push_back(value);
        }
    }
    closeBlock();
    return outline;
}

// Where two lists first part, in words; empty when they are the same.
std::string firstDifference(const char* what, const std::vector<std::string>& russian,
                            const std::vector<std::string>& english)
{
    const std::size_t common = std::min(russian.size(), english.size());
    for (std::size_t i = 0; i < common; ++i)
        if (russian[i] != english[i])
            return std::string(what) + " " + std::to_string(i + 1) + ": Russian \"" + russian[i] +
                   "\", English \"" + english[i] + "\"";
    if (russian.size() > common)
        return std::string(what) + " " + std::to_string(common + 1) + ": Russian \"" + russian[common] +
               "\", not in the English page";
    if (english.size() > common)
        return std::string(what) + " " + std::to_string(common + 1) + ": English \"" + english[common] +
               "\", not in the Russian page";
    return {};
}

std::string outlineDifference(const PageOutline& russian, const PageOutline& english)
{
    for (std::string d : {firstDifference("block", russian.Blocks, english.Blocks),
                          firstDifference("anchor", russian.Anchors, english.Anchors),
                          firstDifference("link", russian.InternalLinks, english.InternalLinks),
                          firstDifference("picture", russian.Pictures, english.Pictures)})
        if (!d.empty()) return d;
    return {};
}

// The links of a page that lead to no anchor of it.
std::vector<std::string> unresolvedLinks(const PageOutline& outline)
{
    std::vector<std::string> lost;
    for (const std::string& target : outline.InternalLinks)
        if (std::find(outline.Anchors.begin(), outline.Anchors.end(), target) == outline.Anchors.end())
            lost.push_back(target);
    return lost;
}

// The first Cyrillic letter of the text, with some text around it, once the
// allowed quotations are taken out; empty when there is none.
std::string cyrillicOutside(std::string text, const std::vector<std::string>& allowed)
{
    for (const std::string& quote : allowed)
        for (std::size_t at = text.find(quote); at != std::string::npos; at = text.find(quote, at))
            text.replace(at, quote.size(), " ");
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // U+0400…U+052F: lead bytes 0xD0…0xD4, then a continuation byte.
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead >= 0xD0 && lead <= 0xD4 && (next & 0xC0) == 0x80) {
            const std::size_t from = i >= 40 ? i - 40 : 0;
            return text.substr(from, 80);
        }
    }
    return {};
}

// Names the English page quotes as they stand in files that do not change
// with the interface language: the report's sheet of the monthly energy.
const std::vector<std::string> QuotedRussianNames{"“Энергия”"};

std::string shippedPage(const char* name) { return readBytes(std::string(KELLERIX_SOURCE_DATA) + "/" + name); }

// ------------------------------------------------------ the shipped pages

TEST(HelpPages, EnglishPageFollowsTheRussianOneBlockForBlock)
{
    const std::string russianPage = shippedPage("help.html");
    const std::string englishPage = shippedPage("help_en.html");
    const PageOutline russian = outlineOf(russianPage);
    const PageOutline english = outlineOf(englishPage);
    EXPECT_EQ(outlineDifference(russian, english), "");
    // Not an empty match: the page's sections and their paragraphs.
    EXPECT_GE(std::count(russian.Blocks.begin(), russian.Blocks.end(), "h2:"), 10);
    EXPECT_GE(russian.Blocks.size(), 60u);
    EXPECT_EQ(unresolvedLinks(russian), std::vector<std::string>{});
    EXPECT_EQ(unresolvedLinks(english), std::vector<std::string>{});
    EXPECT_NE(russianPage.find("<html lang=\"ru\">"), std::string::npos);
    EXPECT_NE(englishPage.find("<html lang=\"en\">"), std::string::npos);
}

TEST(HelpPages, EnglishPageHasNoRussianTextBesideQuotedFileNames)
{
    EXPECT_EQ(cyrillicOutside(shippedPage("help_en.html"), QuotedRussianNames), "");
    // Each allowed name is still quoted there, or it would be allowed for nothing.
    for (const std::string& quote : QuotedRussianNames)
        EXPECT_NE(shippedPage("help_en.html").find(quote), std::string::npos) << quote;
}

// ------------------------------------- what the comparison tells apart

const char* const RussianSample = R"(<html lang="ru"><head><title>Справка</title></head><body>
<h2 id="grid">Сетка</h2>
<p>Шаг 0,25 м дает на 6–13 % больше; см. <a href="#soil">грунт</a>.</p>
<ul><li>Рост 1,3</li><li>Шаг 2 м</li></ul>
<h2 id="soil">Грунт</h2>
<table><tr><td>+2,4 %</td></tr></table>
<p><img src="block.svg" alt="Блок"></p>
</body></html>)";

const char* const EnglishSample = R"(<html lang="en"><head><title>Help</title></head><body>
<h2 id="grid">Grid</h2>
<p>A step of 0.25 m gives 6–13 % more; see <a href="#soil">soil</a>.</p>
<ul><li>Growth 1.3</li><li>Step 2 m</li></ul>
<h2 id="soil">Soil</h2>
<table><tr><td>+2.4 %</td></tr></table>
<p><img src="block.svg" alt="Block"></p>
</body></html>)";

struct Drift {
    const char* What;
    const char* From;  // in the English sample
    const char* To;
};

class HelpPageDrift : public ::testing::TestWithParam<Drift> {};

TEST_P(HelpPageDrift, Shows)
{
    std::string english = EnglishSample;
    const std::size_t at = english.find(GetParam().From);
    ASSERT_NE(at, std::string::npos);
    english.replace(at, std::string(GetParam().From).size(), GetParam().To);
    EXPECT_NE(outlineDifference(outlineOf(RussianSample), outlineOf(english)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, HelpPageDrift,
    ::testing::Values(Drift{"SectionLeftOut", "<h2 id=\"soil\">Soil</h2>", ""},
                      Drift{"SectionAdded", "<table>", "<h2>Frost</h2><p>Below 0 °C</p><table>"},
                      Drift{"ParagraphSplit", "gives 6–13 % more; ", "gives 6–13 % more.</p><p>"},
                      Drift{"ListItemMore", "</ul>", "<li>Depth 12 m</li></ul>"},
                      Drift{"FigureChanged", "6–13 %", "6–14 %"},
                      Drift{"FigureInACellChanged", "+2.4 %", "+2.5 %"},
                      Drift{"AnchorRenamed", "id=\"grid\"", "id=\"mesh\""},
                      Drift{"LinkRetargeted", "href=\"#soil\"", "href=\"#grid\""},
                      Drift{"PictureChanged", "block.svg", "block_en.svg"}),
    [](const ::testing::TestParamInfo<Drift>& info) { return std::string(info.param.What); });

TEST(HelpPageSamples, TranslatedSamplesAgreeAndTheirLinksResolve)
{
    const PageOutline russian = outlineOf(RussianSample);
    EXPECT_EQ(outlineDifference(russian, outlineOf(EnglishSample)), "");
    EXPECT_EQ(russian.Anchors, (std::vector<std::string>{"grid", "soil"}));
    EXPECT_EQ(russian.Blocks[1], "p: 0.25 13 6");
    std::string broken = EnglishSample;
    broken.replace(broken.find("id=\"soil\""), 9, "id=\"ground\"");
    EXPECT_EQ(unresolvedLinks(outlineOf(broken)), std::vector<std::string>{"soil"});
}

TEST(HelpPageSamples, RussianWordsInTheEnglishPageShowUnlessAllowed)
{
    EXPECT_EQ(cyrillicOutside(EnglishSample, {}), "");
    EXPECT_NE(cyrillicOutside("Press “Старт”.", {}), "");
    EXPECT_NE(cyrillicOutside("The sheet “Энергия” of the report, and Ё", QuotedRussianNames), "");
    EXPECT_EQ(cyrillicOutside("The sheet “Энергия” of the report.", QuotedRussianNames), "");
}

}  // namespace
}  // namespace kellerix::test
