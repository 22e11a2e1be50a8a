#include "ReadingPlan.h"
#include "References.h"

#include "content/Easter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int OldTestamentCycleStart = 2026;

struct Feast
{
    const char* name;
    int daysAfterEaster;  // used when month is 0
    int month;
    int day;
    std::vector<const char*> openings;  // first verse of the passage ("Ps.121.1"), one a year in turn
};

const std::vector<Feast>& Feasts()
{
    static const std::vector<Feast> feasts{
        {"Nagypéntek", -2, 0, 0, {"Matt.27.27", "Mark.15.20", "Luke.23.33", "John.19.16"}},
        {"Húsvét", 0, 0, 0, {"Matt.28.1", "Mark.16.1", "Luke.24.1", "John.20.1"}},
        {"Áldozócsütörtök", 39, 0, 0, {"Acts.1.1", "Luke.24.50"}},
        {"Pünkösd", 49, 0, 0, {"Acts.2.1"}},
        {"Karácsony", 0, 12, 25, {"Luke.2.1", "Matt.1.18"}},
    };
    return feasts;
}

using Passages = std::vector<VerseRange>;

// Runs of consecutive sections of at most `limit` characters (a longer section stands alone); a
// new book always starts a new passage.
Passages Group(const std::vector<Section>& sections, const std::vector<Verse>& verses, std::size_t limit)
{
    Passages passages;
    std::size_t characters = 0;
    for (const Section& section : sections)
    {
        const bool sameBook = !passages.empty() && verses[passages.back().last].book == verses[section.first].book;
        if (sameBook && characters + section.characters <= limit)
        {
            passages.back().last = section.last;
            characters += section.characters;
        }
        else
        {
            passages.push_back({section.first, section.last});
            characters = section.characters;
        }
    }
    return passages;
}

std::size_t Characters(const BibleText& bible, VerseRange range)
{
    std::size_t total = 0;
    for (std::size_t i = range.first; i <= range.last; ++i)
        total += CharacterCount(bible.Verses()[i].text);
    return total;
}

// Exactly `count` passages with the longest as short as whole sections allow: the smallest limit
// whose grouping needs no more than `count`, then the longest divisible passages split until the
// count is reached.
Passages SplitEvenly(const std::vector<Section>& sections, const BibleText& bible, std::size_t count)
{
    std::size_t low = 1, high = 0;
    for (const Section& section : sections)
        high += section.characters;
    while (low < high)
    {
        const std::size_t middle = low + (high - low) / 2;
        if (Group(sections, bible.Verses(), middle).size() <= count)
            high = middle;
        else
            low = middle + 1;
    }
    Passages passages = Group(sections, bible.Verses(), low);
    while (passages.size() < count)
    {
        auto longest = passages.end();
        for (auto it = passages.begin(); it != passages.end(); ++it)
            if (&bible.SectionOf(it->first) != &bible.SectionOf(it->last) &&
                (longest == passages.end() ||
                 Characters(bible, *it) > Characters(bible, *longest)))
                longest = it;
        if (longest == passages.end())
            break;
        // Split after the section that leaves the two halves most even.
        const VerseRange whole = *longest;
        std::size_t bestEnd = whole.first, bestGap = SIZE_MAX;
        for (std::size_t end = bible.SectionOf(whole.first).last; end < whole.last; end = bible.SectionOf(end + 1).last)
        {
            const std::size_t left = Characters(bible, {whole.first, end});
            const std::size_t right = Characters(bible, {end + 1, whole.last});
            const std::size_t gap = left > right ? left - right : right - left;
            if (gap < bestGap)
                bestGap = gap, bestEnd = end;
        }
        *longest = {whole.first, bestEnd};
        passages.insert(longest + 1, {bestEnd + 1, whole.last});
    }
    return passages;
}

std::vector<Section> SectionsOf(PlanPart part)
{
    const BibleText& bible = BibleText::Bundled();
    std::vector<Section> chosen;
    for (const Section& section : bible.Sections())
    {
        const Book& book = bible.Books()[bible.Verses()[section.first].book];
        const PlanPart own = book.newTestament ? PlanPart::NewTestament
                             : book.osis == "Ps" ? PlanPart::Psalms
                                                 : PlanPart::OldTestament;
        if (own == part)
            chosen.push_back(section);
    }
    return chosen;
}

const Passages& OldTestamentPassages()
{
    static const Passages passages =
        Group(SectionsOf(PlanPart::OldTestament), BibleText::Bundled().Verses(), OldTestamentPassageLimit);
    return passages;
}

int Mod(long value, long divisor) { return static_cast<int>(((value % divisor) + divisor) % divisor); }

int EasterDayOfYear(int year) { return DayOfYear({year, 3, 1}) + EasterMarchDay(year) - 1; }

// Which part of the plan a day of the year reads; `feast` is set on a feast day.
PlanPart PartOfDay(int year, int dayOfYear, int easterDayOfYear, const Feast*& feast)
{
    for (const Feast& candidate : Feasts())
    {
        const int feastDay = candidate.month ? DayOfYear({year, candidate.month, candidate.day})
                                             : easterDayOfYear + candidate.daysAfterEaster;
        if (feastDay == dayOfYear)
            return feast = &candidate, PlanPart::Feast;
    }
    feast = nullptr;
    const int weekday = Weekday(DateOfDay(year, dayOfYear));
    return weekday == 6 ? PlanPart::Psalms : weekday == 5 ? PlanPart::OldTestament : PlanPart::NewTestament;
}

int OldTestamentDaysOfYear(int year)
{
    const int easter = EasterDayOfYear(year);
    int days = 0;
    const Feast* feast = nullptr;
    for (int day = 1; day <= DaysInYear(year); ++day)
        days += PartOfDay(year, day, easter, feast) == PlanPart::OldTestament;
    return days;
}

// Saturdays of the cycle before 1 January of `year` (negative before the cycle began).
long OldTestamentDaysBefore(int year)
{
    long days = 0;
    for (int y = OldTestamentCycleStart; y < year; ++y)
        days += OldTestamentDaysOfYear(y);
    for (int y = year; y < OldTestamentCycleStart; ++y)
        days -= OldTestamentDaysOfYear(y);
    return days;
}

VerseRange FeastPassage(const Feast& feast, int year)
{
    const BibleText& bible = BibleText::Bundled();
    VerseRange opening;
    ParseVerseLinkTarget(bible, feast.openings[Mod(year, static_cast<long>(feast.openings.size()))], opening);
    const Section& section = bible.SectionOf(opening.first);
    return {section.first, section.last};
}

std::vector<DayPassage> BuildYearPlan(int year)
{
    const BibleText& bible = BibleText::Bundled();
    const int easter = EasterDayOfYear(year);
    std::vector<DayPassage> days(DaysInYear(year));
    std::map<PlanPart, std::vector<int>> slots;
    long oldTestamentIndex = OldTestamentDaysBefore(year);
    for (int day = 1; day <= DaysInYear(year); ++day)
    {
        DayPassage& passage = days[day - 1];
        const Feast* feast = nullptr;
        passage.part = PartOfDay(year, day, easter, feast);
        if (feast)
            passage.feast = feast->name, passage.verses = FeastPassage(*feast, year);
        else if (passage.part == PlanPart::OldTestament)
            passage.verses = OldTestamentPassages()[Mod(oldTestamentIndex++, OldTestamentPassageCount())];
        else
            slots[passage.part].push_back(day);
    }
    for (PlanPart part : {PlanPart::NewTestament, PlanPart::Psalms})
    {
        const Passages passages = SplitEvenly(SectionsOf(part), bible, slots[part].size());
        for (std::size_t i = 0; i < slots[part].size(); ++i)
            days[slots[part][i] - 1].verses = passages[i % passages.size()];
    }
    return days;
}

// A year's plan is built on its first day asked for; the Old Testament position counts every year
// since the cycle began, so a few recent years are kept. A request still reading a plan keeps it alive
// while another one clears the store.
std::shared_ptr<const std::vector<DayPassage>> PlanOfYear(int year)
{
    static std::mutex guard;
    static std::map<int, std::shared_ptr<const std::vector<DayPassage>>> plans;
    std::lock_guard<std::mutex> lock(guard);
    auto found = plans.find(year);
    if (found == plans.end())
    {
        if (plans.size() >= 8)
            plans.clear();
        found = plans.emplace(year, std::make_shared<const std::vector<DayPassage>>(BuildYearPlan(year))).first;
    }
    return found->second;
}

} // namespace

int OldTestamentPassageCount() { return static_cast<int>(OldTestamentPassages().size()); }

DayPassage PassageOfDay(const CivilDate& date) { return (*PlanOfYear(date.year))[DayOfYear(date) - 1]; }
