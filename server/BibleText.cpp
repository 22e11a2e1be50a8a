/*
 * Indexes a tab-separated Bible text: each usable line becomes a verse, consecutive lines with the
 * same book name form a book, and verses are then grouped into titled sections with a per-verse
 * section index. Per book, chapterStarts records where each chapter's verses begin, so Find jumps
 * to a chapter and scans only its verses. Books and verses keep string_views into the source text,
 * which must therefore outlive the object; Bundled builds one instance from the compiled-in text
 * on first use and returns it thereafter.
 */
#include "BibleText.h"

#include <algorithm>
#include <charconv>

extern const char* const KaroliTsv;

namespace {

const char* const NewTestamentFirstBook = "Matt";

// Spellings the cross references use besides the text's own abbreviations.
const std::pair<std::string_view, std::string_view> OtherSpellings[] = {{"Máté", "Mát"}, {"Nehem", "Neh"}};

// Splits on every tab and keeps empty fields: "a\t\tb" gives three fields, and a line with no tab
// gives one.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;)
    {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos)
            return fields;
        from = tab + 1;
    }
}

// Reads leading digits; text that starts with no number gives 0, since from_chars leaves value
// untouched when it fails.
int Number(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::size_t CharacterCount(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the three bytes of
    // "Úr" count as two characters.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

const BibleText& BibleText::Bundled()
{
    static const BibleText text(KaroliTsv);
    return text;
}

BibleText::BibleText(std::string_view tsv)
{
    std::vector<std::string_view> titles;
    for (std::size_t from = 0; from < tsv.size();)
    {
        std::size_t end = tsv.find('\n', from);
        if (end == std::string_view::npos)
            end = tsv.size();
        const std::string_view line = tsv.substr(from, end - from);
        from = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string_view> fields = SplitTabs(line);
        // Field 4 is the section title and field 5 the verse text, with cross references as an
        // optional seventh field; shorter lines are skipped.
        if (fields.size() < 6)
            continue;
        titles.push_back(fields[4]);
        AddVerse(fields);
    }

    // A title on a book's last verse heads the next book (the module stores book headings there): it
    // starts no section. Every book begins a section, titled or not.
    for (std::size_t i = 0; i < verses.size(); ++i)
    {
        const bool bookStarts = i == 0 || verses[i - 1].book != verses[i].book;
        const bool bookEnds = i + 1 == verses.size() || verses[i + 1].book != verses[i].book;
        // In a one-verse book both flags are true, so its title is kept.
        const std::string_view title = bookEnds && !bookStarts ? std::string_view() : titles[i];
        if (bookStarts || !title.empty())
            sections.push_back({i, i, title, 0});
        sections.back().last = i;
        sections.back().characters += CharacterCount(verses[i].text);
        sectionOfVerse.push_back(sections.size() - 1);
    }
}

void BibleText::AddVerse(const std::vector<std::string_view>& fields)
{
    if (books.empty() || books.back().osis != fields[0])
    {
        // Books come in file order, so once the first New Testament book appears, every later book
        // is marked New Testament too.
        const bool newTestament = fields[0] == NewTestamentFirstBook || (!books.empty() && books.back().newTestament);
        books.push_back({fields[0], fields[1], newTestament});
        chapterStarts.emplace_back();
    }
    Verse verse;
    verse.book = static_cast<int>(books.size()) - 1;
    verse.chapter = Number(fields[2]);
    verse.number = Number(fields[3]);
    verse.text = fields[5];
    verse.crossReferences = fields.size() > 6 ? fields[6] : std::string_view();
    std::vector<std::size_t>& starts = chapterStarts.back();
    // A chapter's slot takes the index of its first verse; resizing also fills skipped chapter
    // numbers (and slot 0) with that index, so after chapters 1 and 3 slot 2 points at chapter 3's
    // first verse. Later verses of a known chapter do not resize.
    if (verse.chapter >= 0 && starts.size() <= static_cast<std::size_t>(verse.chapter))
        starts.resize(verse.chapter + 1, verses.size());
    verses.push_back(verse);
}

int BibleText::FindBook(std::string_view name) const
{
    // Alternate spellings are mapped onto the text's own abbreviation before the linear search
    // over books.
    for (const auto& [other, own] : OtherSpellings)
        if (name == other)
            name = own;
    for (std::size_t i = 0; i < books.size(); ++i)
        if (books[i].osis == name || books[i].abbreviation == name)
            return static_cast<int>(i);
    return -1;
}

bool BibleText::Find(int book, int chapter, int verse, std::size_t& index) const
{
    if (book < 0 || static_cast<std::size_t>(book) >= chapterStarts.size() || chapter < 1 || verse < 1)
        return false;
    const std::vector<std::size_t>& starts = chapterStarts[book];
    if (static_cast<std::size_t>(chapter) >= starts.size())
        return false;
    // The scan stops as soon as book or chapter changes, so a chapter slot filled in only for
    // padding reports false at once.
    for (std::size_t i = starts[chapter]; i < verses.size() && verses[i].book == book && verses[i].chapter == chapter; ++i)
        if (verses[i].number == verse)
            return index = i, true;
    return false;
}
