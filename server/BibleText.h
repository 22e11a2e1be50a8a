#pragma once
// The bundled Bible text (server/data/karoli-1908.tsv, compiled in), indexed once at start.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Characters, not bytes, of UTF-8 text: what a reader sees.
std::size_t CharacterCount(std::string_view text);

struct Book
{
    std::string_view osis;          // "Ps": ASCII, used in link targets
    std::string_view abbreviation;  // "Zsolt": the text's own, used in references
    bool newTestament = false;
};

struct Verse
{
    int book = 0;  // index into Books()
    int chapter = 0;
    int number = 0;
    std::string_view text;  // empty where this text has no verse under the number
    std::string_view crossReferences;
};

// A run of verses under one of the text's section titles; verse indices inclusive.
struct Section
{
    std::size_t first = 0;
    std::size_t last = 0;
    std::string_view title;
    std::size_t characters = 0;  // of the verse texts
};

// Verses first..last inclusive, in the text's order.
struct VerseRange
{
    std::size_t first = 0;
    std::size_t last = 0;
};

class BibleText
{
public:
    static const BibleText& Bundled();
    explicit BibleText(std::string_view tsv);

    const std::vector<Book>& Books() const { return books; }
    const std::vector<Verse>& Verses() const { return verses; }
    const std::vector<Section>& Sections() const { return sections; }
    const Section& SectionOf(std::size_t verse) const { return sections[sectionOfVerse[verse]]; }

    // -1 when unknown; accepts the OSIS name, the text's abbreviation and the few other spellings its
    // cross references use.
    int FindBook(std::string_view name) const;
    // false when the text has no such verse number (an empty verse is found).
    bool Find(int book, int chapter, int verse, std::size_t& index) const;

private:
    void AddVerse(const std::vector<std::string_view>& fields);

    std::vector<Book> books;
    std::vector<Verse> verses;
    std::vector<Section> sections;
    std::vector<std::size_t> sectionOfVerse;
    std::vector<std::vector<std::size_t>> chapterStarts;  // [book][chapter] = index of its first verse
};
