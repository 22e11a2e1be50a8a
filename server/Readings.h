#pragma once
#include "BibleText.h"
#include "Calendar.h"

#include <string>
#include <utility>
#include <vector>

// One element of a reply: name and HTML text (sent as CDATA).
using ReplyElement = std::pair<std::string, std::string>;

// Indexes the text and its cross references, so that the first request is as quick as any other.
void PrepareReadings();

// The full reading set of a day: date line, name days, the day's passage with its title, reference and
// cross references, the golden saying, and the marked sample texts of the other sections.
std::vector<ReplyElement> DayReadings(const CivilDate& date);

// What a verse link loads: those verses in the Károli pane, with their reference and section title.
std::vector<ReplyElement> VerseReadings(VerseRange range);

// The golden sayings of a year as one HTML page for the reader's browser.
std::string GoldenSayingsPage(int year);
