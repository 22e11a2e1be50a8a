/*
 * Converts between verse ranges and the text's own reference strings, the ASCII link targets that
 * load them, and the cross-reference notes stored with each verse. RunsWithText splits a range at
 * verses without text and underlies both ReferenceText and VerseLinkTarget. ReadChapterVerses
 * parses the chapter-and-verse part for both parsers: ParseVerseLinkTarget uses "." as its
 * separator, and ParseCrossReference uses "," or ":". ForEachCrossReference splits a verse's
 * semicolon list and passes each range it can parse, and CountCitations adds these ranges up for
 * every verse.
 */
#include "References.h"

#include <charconv>

namespace {

std::string ChapterVerse(const Verse& verse)
{
    return std::to_string(verse.chapter) + "," + std::to_string(verse.number);
}

// Reads a decimal number at `at`, moving past it; false when none is there.
bool ReadNumber(std::string_view text, std::size_t& at, int& value)
{
    // from_chars fails when no digit stands at `at`; value < 1 also rejects a chapter or verse 0
    // and a leading minus such as "-5".
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + at || value < 1)
        return false;
    at = static_cast<std::size_t>(end - text.data());
    return true;
}

bool Skip(std::string_view text, std::size_t& at, std::string_view separators)
{
    // Past the end of the text nothing is read, so a missing separator fails instead of indexing
    // out of range.
    if (at >= text.size() || separators.find(text[at]) == std::string_view::npos)
        return false;
    ++at;
    return true;
}

// "C<sep>V", then optionally "-V" or "-C<sep>V", to the end of `text`.
bool ReadChapterVerses(const BibleText& bible, int book, std::string_view text, std::string_view separators,
                       VerseRange& range)
{
    std::size_t at = 0;
    int chapter = 0, verse = 0;
    // For "121,1-8": chapter 121, the separator, then verse 1, looked up in the book; a lone
    // "121,1" ends here as a one-verse range.
    if (!ReadNumber(text, at, chapter) || !Skip(text, at, separators) || !ReadNumber(text, at, verse) ||
        !bible.Find(book, chapter, verse, range.first))
        return false;
    range.last = range.first;
    if (at == text.size())
        return true;
    int endChapter = chapter, endVerse = 0;
    // The number after "-" is first taken as a verse; if a separator follows, it was a chapter.
    // For "20,30-21,25", 21 moves to endChapter and 25 is read as the end verse.
    if (!Skip(text, at, "-") || !ReadNumber(text, at, endVerse))
        return false;
    if (Skip(text, at, separators))
    {
        endChapter = endVerse;
        if (!ReadNumber(text, at, endVerse))
            return false;
    }
    // The whole text must be used, the end verse must exist and must not come before the start,
    // and the range may hold at most MaxLinkedVerses verses (last - first < 200).
    return at == text.size() && bible.Find(book, endChapter, endVerse, range.last) && range.first <= range.last &&
           range.last - range.first < MaxLinkedVerses;
}

} // namespace

std::vector<VerseRange> RunsWithText(const BibleText& bible, VerseRange range)
{
    std::vector<VerseRange> runs;
    bool inRun = false;
    // Trace: verses with text, text, empty, text give the runs {0,1} and {3,3}; a range with no
    // text gives none.
    for (std::size_t i = range.first; i <= range.last; ++i)
    {
        const bool hasText = !bible.Verses()[i].text.empty();
        if (hasText && !inRun)
            runs.push_back({i, i});
        if (hasText)
            runs.back().last = i;
        inRun = hasText;
    }
    return runs;
}

std::string ReferenceText(const BibleText& bible, VerseRange range)
{
    std::string text;
    const Verse* previousEnd = nullptr;
    for (const VerseRange& run : RunsWithText(bible, range))
    {
        const Verse& first = bible.Verses()[run.first];
        const Verse& last = bible.Verses()[run.last];
        // The first run or a change of book writes "Abbr C,V". A run in the same chapter as the
        // previous run's end adds ".V", and one in a later chapter adds "; C,V". This gives "Csel
        // 12,1-5.7-19".
        if (!previousEnd || previousEnd->book != first.book)
            text += (previousEnd ? "; " : "") + std::string(bible.Books()[first.book].abbreviation) + " " +
                    ChapterVerse(first);
        else if (previousEnd->chapter == first.chapter)
            text += "." + std::to_string(first.number);
        else
            text += "; " + ChapterVerse(first);
        if (run.last != run.first)
            text += "-" + (last.chapter == first.chapter ? std::to_string(last.number) : ChapterVerse(last));
        previousEnd = &last;
    }
    return text;
}

std::string VerseLinkTarget(const BibleText& bible, VerseRange range)
{
    // Only leading and trailing empty verses are trimmed; gaps inside stay within one target. If
    // no verse has text, the range is used unchanged.
    const std::vector<VerseRange> runs = RunsWithText(bible, range);
    if (!runs.empty())
        range = {runs.front().first, runs.back().last};
    const Verse& first = bible.Verses()[range.first];
    const Verse& last = bible.Verses()[range.last];
    std::string target = "vers/" + std::string(bible.Books()[first.book].osis) + "." +
                         std::to_string(first.chapter) + "." + std::to_string(first.number);
    // The end chapter is written only when it differs: "vers/Ps.121.1-8.xml", but "-21.25" across
    // chapters, which ReadChapterVerses reads back with "." as separator.
    if (range.last != range.first)
        target += "-" + (last.chapter == first.chapter ? std::string() : std::to_string(last.chapter) + ".") +
                  std::to_string(last.number);
    return target + ".xml";
}

bool ParseVerseLinkTarget(const BibleText& bible, std::string_view name, VerseRange& range)
{
    // The book part ends at the first dot and must equal that book's osis exactly, even where
    // FindBook accepts other names.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return false;
    const int book = bible.FindBook(name.substr(0, dot));
    return book >= 0 && bible.Books()[book].osis == name.substr(0, dot) &&
           ReadChapterVerses(bible, book, name.substr(dot + 1), ".", range);
}

bool ParseCrossReference(const BibleText& bible, std::string_view text, VerseRange& range)
{
    // The last space divides the book name from the numbers, so a name that holds spaces stays
    // whole.
    const std::size_t space = text.rfind(' ');
    if (space == std::string_view::npos)
        return false;
    const int book = bible.FindBook(text.substr(0, space));
    return book >= 0 && ReadChapterVerses(bible, book, text.substr(space + 1), ",:", range);
}

void ForEachCrossReference(const BibleText& bible, const Verse& verse, const std::function<void(VerseRange)>& use)
{
    std::string_view list = verse.crossReferences;
    while (!list.empty())
    {
        // Items are split at ';' and leading spaces are trimmed; an item that names nothing in
        // this text is skipped silently.
        const std::size_t end = list.find(';');
        std::string_view item = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        VerseRange target;
        if (ParseCrossReference(bible, item, target))
            use(target);
    }
}

std::vector<int> CountCitations(const BibleText& bible)
{
    // Each verse inside a cited range gains one per reference: "Zsolt 33,6-7" adds one to both
    // verse 6 and verse 7.
    std::vector<int> counts(bible.Verses().size(), 0);
    for (const Verse& verse : bible.Verses())
        ForEachCrossReference(bible, verse, [&counts](VerseRange target) {
            for (std::size_t i = target.first; i <= target.last; ++i)
                ++counts[i];
        });
    return counts;
}
