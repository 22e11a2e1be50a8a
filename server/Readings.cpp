// The Bible text is the Károli translation in its 1908 revision, which is in the public domain; every
// verse is sent exactly as the bundled text has it. Everything marked "Mintaszöveg" (sample text) was
// written for this server: the second translation is not free to quote, and there is no free commentary,
// explanation, catechism or hymn to go with an arbitrary passage.
#include "Readings.h"

#include "ReadingPlan.h"
#include "References.h"

#include <algorithm>
#include <map>

namespace {

const char* const SampleMark = "<p><i>Mintaszöveg – a mintaszerver saját, szabadon használható szövege.</i></p>";
constexpr std::size_t MaxCrossReferences = 3;
// About what the golden-saying pane shows at the default font without scrolling.
constexpr std::size_t GoldenPaneCharacters = 120;

const BibleText& Bible() { return BibleText::Bundled(); }

std::string Centered(const std::string& html) { return "<center>" + html + "</center>"; }

std::string Link(const std::string& target, const std::string& text)
{
    return "<a href='" + target + "'>" + text + "</a>";
}

// Marks where this text has no verse under a number inside the shown passage, so a passage is never
// shown as whole across it.
std::string GapNote(VerseRange gap)
{
    const Verse& first = Bible().Verses()[gap.first];
    const Verse& last = Bible().Verses()[gap.last];
    std::string where = std::string(Bible().Books()[first.book].abbreviation) + " " + std::to_string(first.chapter) +
                        "," + std::to_string(first.number);
    if (gap.last != gap.first)
        where += "-" + std::to_string(last.number);
    return "<i>(ebben a szövegben nincs külön vers: " + where + ")</i>";
}

// Section titles in bold, verses with superscript numbers ("3,1" where a chapter begins inside the
// passage), one a line, then the reference on the right.
std::string PassageHtml(VerseRange range)
{
    const std::vector<Verse>& verses = Bible().Verses();
    std::vector<std::string> lines;
    const std::vector<VerseRange> runs = RunsWithText(Bible(), range);
    int chapter = runs.empty() ? 0 : verses[runs.front().first].chapter;
    for (std::size_t r = 0; r < runs.size(); ++r)
    {
        if (r > 0)
            lines.push_back(GapNote({runs[r - 1].last + 1, runs[r].first - 1}));
        for (std::size_t i = runs[r].first; i <= runs[r].last; ++i)
        {
            const Section& section = Bible().SectionOf(i);
            if (!section.title.empty() && (section.first == i || (i == range.first && r == 0)))
                lines.push_back("<b>" + std::string(section.title) + "</b>");
            std::string number = std::to_string(verses[i].number);
            if (verses[i].chapter != chapter)
                number = std::to_string(verses[i].chapter) + "," + number, chapter = verses[i].chapter;
            lines.push_back("<sup>" + number + "</sup>" + std::string(verses[i].text));
        }
    }
    std::string html;
    for (const std::string& line : lines)
        html += (html.empty() ? "" : "<br>") + line;
    return html + "<div align=\"right\">(" + ReferenceText(Bible(), range) + ", Károli-fordítás, 1908)</div>";
}

// The second translation cannot be published: its place holds the Károli text, saying so, so that a
// reader whose favourite is the second translation still reads the day's passage.
const char* const InPlaceOfSecondTranslation =
    "<i>A második fordítás szövege nem szabadon közölhető; helyette a Károli-fordítás szövege áll itt.</i><br><br>";

std::string SecondTranslationPage(VerseRange range) { return InPlaceOfSecondTranslation + PassageHtml(range); }

// The passage's cross references that lead out of it, most often cited first, as "Vö." links.
std::string CrossReferencesHtml(VerseRange passage)
{
    std::map<std::pair<std::size_t, std::size_t>, int> cited;
    std::vector<VerseRange> order;
    for (std::size_t i = passage.first; i <= passage.last; ++i)
    {
        ForEachCrossReference(Bible(), Bible().Verses()[i], [&](VerseRange target) {
            if (RunsWithText(Bible(), target).empty() || (target.first >= passage.first && target.last <= passage.last))
                return;
            if (cited[{target.first, target.last}]++ == 0)
                order.push_back(target);
        });
    }
    // A passage whose own references all stay inside it is compared with the verses that cite it.
    for (std::size_t i = 0; order.empty() && i < Bible().Verses().size(); ++i)
        if (i < passage.first || i > passage.last)
            ForEachCrossReference(Bible(), Bible().Verses()[i], [&](VerseRange target) {
                if (target.last >= passage.first && target.first <= passage.last && cited[{i, i}]++ == 0)
                    order.push_back({i, i});
            });
    std::stable_sort(order.begin(), order.end(), [&](const VerseRange& a, const VerseRange& b) {
        return cited[{a.first, a.last}] > cited[{b.first, b.last}];
    });
    if (order.empty())
        return Centered("<i>A szakaszhoz a szövegben nincs utalás.</i>");
    std::string links;
    for (std::size_t i = 0; i < order.size() && i < MaxCrossReferences; ++i)
        links += (i ? "; " : "") + Link(VerseLinkTarget(Bible(), order[i]), ReferenceText(Bible(), order[i]));
    return Centered("<i>Vö. " + links + "</i>");
}

const std::vector<int>& TimesCited()
{
    static const std::vector<int> counts = CountCitations(Bible());
    return counts;
}

// The verse of the passage the rest of the text cites most that reads well alone: a whole sentence of
// moderate length; failing that, its shortest verse.
std::size_t GoldenVerse(VerseRange passage)
{
    const std::vector<Verse>& verses = Bible().Verses();
    std::size_t best = passage.last + 1, shortest = passage.last + 1;
    for (std::size_t i = passage.first; i <= passage.last; ++i)
    {
        const std::string_view text = verses[i].text;
        if (text.empty())
            continue;
        const std::size_t length = CharacterCount(text);
        if (shortest > passage.last || length < CharacterCount(verses[shortest].text))
            shortest = i;
        const bool sentence = length >= 30 && length <= GoldenPaneCharacters &&
                              std::string_view(".!?").find(text.back()) != std::string_view::npos;
        if (sentence && (best > passage.last || TimesCited()[i] > TimesCited()[best]))
            best = i;
    }
    return best <= passage.last ? best : shortest;
}

std::vector<ReplyElement> GoldenSaying(VerseRange passage)
{
    const std::size_t verse = GoldenVerse(passage);
    const Section& context = Bible().SectionOf(verse);
    const std::string target = VerseLinkTarget(Bible(), {context.first, context.last});
    return {
        {"goldenphraseverse", ReferenceText(Bible(), {verse, verse})},
        {"goldenphraseverse_karoli", target},
        {"goldenphraseverse_bibliatarsulat", target},
        {"goldenphrase_karoli", std::string(Bible().Verses()[verse].text)},
        {"goldenphrase_bibliatarsulat", std::string(Bible().Verses()[verse].text) + " <i>(Károli-fordítás)</i>"},
    };
}

// Sample texts for the sections that have no free source; one of each kind a day, in turn.
struct SampleSections
{
    const char* explanation;
    const char* catechism;
    const char* hymn;
};

const std::vector<SampleSections>& Samples()
{
    static const std::vector<SampleSections> samples{
        {"Olvasd el a szakaszt kétszer: először egyben, aztán lassan, versről versre. Mi az, ami először megállított?",
         "Kérdés: Miért olvassuk a Szentírást naponként? Felelet: Mert Isten szava mindennap szól, nem csak ünnepen.",
         "Minden reggel új a szó,<br>minden este csendesebb,<br>ami ma elhangzott, az<br>holnap is velem marad."},
        {"Keresd meg a szakaszban, ki beszél és kihez. Mit mond Istenről, és mit az emberről?",
         "Kérdés: Mit kérünk, amikor olvasni kezdünk? Felelet: Figyelmet, hogy meghalljuk, ami nekünk szól.",
         "Csendben ülök, olvasok,<br>lassan jár a szó velem,<br>ami mélyről megszólít,<br>azt szívembe rejtem."},
        {"Válassz ki egy verset, amelyet ma magaddal viszel. Írd le, és olvasd el este még egyszer.",
         "Kérdés: Elég-e egyszer elolvasni egy szakaszt? Felelet: Nem: ami ma homályos, holnap megvilágosodhat.",
         "Ma is szólsz, és hallgatok,<br>lépteimnek fény a szó,<br>hogyha elfáradnék is,<br>hozzád térni volna jó."},
        {"Figyeld meg a szakasz visszatérő szavait: ami ismétlődik, az többnyire a lényeg.",
         "Kérdés: Mire való az aranymondás? Felelet: Hogy egy mondat a napból velünk maradjon.",
         "Egy mondatot vigyek ma,<br>mint kenyeret útközben,<br>ha elfogy a többi is,<br>ez megmarad bennem."},
    };
    return samples;
}

std::string TitleOf(VerseRange range)
{
    for (std::size_t i = range.first; i <= range.last; ++i)
        if (!Bible().SectionOf(i).title.empty())
            return std::string(Bible().SectionOf(i).title);
    return std::string();
}

} // namespace

void PrepareReadings()
{
    TimesCited();
}

std::vector<ReplyElement> DayReadings(const CivilDate& date)
{
    const DayPassage day = PassageOfDay(date);
    const std::string reference = ReferenceText(Bible(), day.verses);
    const std::vector<ReplyElement> golden = GoldenSaying(day.verses);
    const SampleSections& sample = Samples()[DayOfYear(date) % Samples().size()];
    const std::string feast = day.feast.empty() ? std::string() : day.feast + ": ";
    std::vector<ReplyElement> elements{
        {"day", HungarianDateLine(date)},
        {"nameday", NameDays(date)},
        {"bibleverse", Centered("<b>" + feast + TitleOf(day.verses) + "</b>")},
        {"currentbibleverse", reference},
        {"helpbibleverse", CrossReferencesHtml(day.verses)},
        {"karoli", PassageHtml(day.verses)},
        {"bibliatarsulat", SecondTranslationPage(day.verses)},
        {"kommentar", std::string(SampleMark) + "<p>A mai szakasz: <b>" + reference + "</b> – " + TitleOf(day.verses) +
                          ". Ide kerülne a napi igemagyarázat; szabadon közölhető magyarázat híján a mintaszerver nem "
                          "küld ilyet.</p><p>" + Link(golden[1].second, "Az aranymondás összefüggése") + "</p>"},
        {"magyarazat", std::string(SampleMark) + "<p>" + sample.explanation + "</p>"},
        {"kate", std::string(SampleMark) + "<p>" + sample.catechism + "</p>"},
        {"enek", std::string(SampleMark) + "<p>" + sample.hymn + "</p>"},
    };
    elements.insert(elements.end(), golden.begin(), golden.end());
    return elements;
}

std::vector<ReplyElement> VerseReadings(VerseRange range)
{
    const std::string reference = ReferenceText(Bible(), range);
    return {
        {"bibleverse", Centered("<b>" + std::string(Bible().SectionOf(range.first).title) + "</b>")},
        {"currentbibleverse", reference},
        {"karoli", PassageHtml(range)},
        {"bibliatarsulat", SecondTranslationPage(range)},
    };
}

std::string GoldenSayingsPage(int year)
{
    std::string page = "<!DOCTYPE html><html lang='hu'><head><meta charset='utf-8'><title>Aranymondások</title>"
                       "</head><body><h1>Aranymondások – " + std::to_string(year) + "</h1><ul>";
    for (int day = 1; day <= DaysInYear(year); ++day)
    {
        const CivilDate date = DateOfDay(year, day);
        const std::size_t verse = GoldenVerse(PassageOfDay(date).verses);
        page += "<li>" + HungarianDateLine(date) + " – <b>" + ReferenceText(Bible(), {verse, verse}) + "</b>: " +
                std::string(Bible().Verses()[verse].text) + "</li>";
    }
    return page + "</ul><p><i>Károli-fordítás, 1908 (közkincs).</i></p></body></html>";
}
