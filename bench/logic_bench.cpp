// Hot logic of the program, timed on its own.
#include "content/CopyCleaner.h"
#include "content/FeastDays.h"
#include "content/PageBuilder.h"
#include "content/ReplyReader.h"
#include "settings/SettingsStore.h"
#include "ui/skin/CrossFade.h"
#include "ui/skin/SkinCatalogue.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <fstream>
#include <sstream>

namespace {
// Reads the recorded reply whole in binary mode, so the bytes reach the reader with no newline
// translation.
std::string TypicalReply()
{
    std::ifstream in(LUMORA_BENCH_DATA_DIR "/typical-day.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The typical reply merged into an empty map, as the program's reader turns it into entries.
ContentEntries TypicalDay()
{
    ContentEntries content;
    MergeXmlReply(TypicalReply(), content);
    return content;
}

// A day far beyond any real one: every section about 1 MiB in all.
ContentEntries HugeDay()
{
    ContentEntries content = TypicalDay();
    for (const char* key : {"karoli", "bibliatarsulat", "kommentar", "magyarazat", "kate", "enek"})
    {
        wxString text;
        // Each listed section grows by whole copies of its own typical text until it reaches (1 <<
        // 20) / 6 = 174,762 characters, so the six together come to about 1 MiB.
        while (text.length() < (1 << 20) / 6)
            text += content[key];
        content[key] = text;
    }
    return content;
}

// Bitmaps need a display; the benchmarks stay with images.
wxImage DecodePicture(const SkinImage& picture)
{
    // Skin pictures are PNG bytes held in memory; decoding relies on the PNG handler that main
    // registers before any benchmark runs.
    wxMemoryInputStream stream(picture.bytes, picture.length);
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

// 176 verses of the same text, each with a sup number, a br, a CRLF and a right-aligned reference
// div, so the input is long and full of markup.
wxString LongChapter()
{
    const wxString verseText = wxString::FromUTF8("Boldogok, a kiknek útjok feddhetetlen, a kik az Úr "
                                                  "törvényében járnak.");
    wxString html;
    for (int verse = 1; verse <= 176; ++verse)
        html += wxString::Format("<sup>%d</sup>%s<br/>\r\n<div align=\"right\">Zsolt 119,%d</div>", verse,
                                 verseText, verse);
    return html;
}

void BuildPagesTypicalDay(benchmark::State& state)
{
    const ContentEntries content = TypicalDay();
    // DoNotOptimize keeps the built pages from being discarded as an unused result.
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildPages(content, "karoli", "magyarazat", 5, false));
}
BENCHMARK(BuildPagesTypicalDay);

void BuildPagesHugeDay(benchmark::State& state)
{
    const ContentEntries content = HugeDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildPages(content, "karoli", "magyarazat", 5, true));
}
BENCHMARK(BuildPagesHugeDay)->Unit(benchmark::kMillisecond);

void CopyCleanerLongChapter(benchmark::State& state)
{
    const wxString html = LongChapter();
    for (auto _ : state)
        benchmark::DoNotOptimize(CleanPaneHtml(html));
}
BENCHMARK(CopyCleanerLongChapter)->Unit(benchmark::kMicrosecond);

void CrossFadeFrameLargestTab(benchmark::State& state)
{
    const wxImage from = DecodePicture(imgTabKaroliActive);
    const wxImage to = DecodePicture(imgTabKaroliInactive);
    for (auto _ : state)
        benchmark::DoNotOptimize(CrossFadeFrame(from, to, 0.4));
}
BENCHMARK(CrossFadeFrameLargestTab)->Unit(benchmark::kMicrosecond);

void ReadTypicalReply(benchmark::State& state)
{
    const std::string reply = TypicalReply();
    for (auto _ : state)
    {
        // A fresh map on each iteration, so every run merges into empty content.
        ContentEntries content;
        benchmark::DoNotOptimize(MergeXmlReply(reply, content));
    }
}
BENCHMARK(ReadTypicalReply)->Unit(benchmark::kMicrosecond);

// Close to the reply limit: one value of tables nested 100,000 deep, as a hostile server sends it.
void ReadReplyWithADeepTableValue(benchmark::State& state)
{
    // 100,000 openings of 15 characters and as many closings of 18 make about 3.3 MB, all inside
    // the CDATA of one element.
    std::string value;
    for (int i = 0; i < 100000; ++i)
        value += "<table><tr><td>";
    value += "deep";
    for (int i = 0; i < 100000; ++i)
        value += "</td></tr></table>";
    const std::string reply = "<lumora><bibliatarsulat><![CDATA[" + value + "]]></bibliatarsulat></lumora>";
    for (auto _ : state)
    {
        ContentEntries content;
        benchmark::DoNotOptimize(MergeXmlReply(reply, content));
    }
}
BENCHMARK(ReadReplyWithADeepTableValue)->Unit(benchmark::kMillisecond);

void SettingsRoundTrip(benchmark::State& state)
{
    // Seven settings in stored form; each iteration writes them as file text and reads that text
    // back into a new map.
    SettingsMap settings = {{"alwaysOnTop", "false"}, {"darkBackground", "false"}, {"favoriteBible", "2"},
                            {"fontSize", "5"},        {"lastStart", "1765839600"}, {"startMinimized", "false"},
                            {"startTime", "7:5"}};
    for (auto _ : state)
    {
        const std::string text = SettingsFileText(settings);
        SettingsMap loaded;
        benchmark::DoNotOptimize(ReadSettingsText(text, loaded));
    }
}
BENCHMARK(SettingsRoundTrip)->Unit(benchmark::kMicrosecond);

void HolidayTableOfAYear(benchmark::State& state)
{
    int year = 2000;
    // year++ % 400 + 1900 starts at 1900 and cycles through 1900..2299, so consecutive iterations
    // build different years.
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildHolidayTable(year++ % 400 + 1900));
}
BENCHMARK(HolidayTableOfAYear);

// Decoding only (wxImage), since a bitmap needs a display.
void DecodeAllSkinPictures(benchmark::State& state)
{
    // Every embedded skin picture is decoded on each iteration; GetData hands the pixel buffer to
    // DoNotOptimize.
    for (auto _ : state)
        for (const SkinImage* picture : skinImages)
            benchmark::DoNotOptimize(DecodePicture(*picture).GetData());
}
BENCHMARK(DecodeAllSkinPictures)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    // The initializer sets up the toolkit for the whole run without an application object, and the
    // PNG handler has to be registered before any picture is decoded.
    wxInitializer toolkit;
    wxImage::AddHandler(new wxPNGHandler);
    // Initialize takes the benchmark library's own flags out of the command line before the chosen
    // benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
