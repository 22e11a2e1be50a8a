#pragma once
#include "Calendar.h"

#include <string>
#include <utility>
#include <vector>

// One element of a reply: name and HTML text (sent as CDATA).
using ReplyElement = std::pair<std::string, std::string>;

// The full reading set of a day: date line, name days, both translations, commentary, explanation,
// catechism, hymn, the three verses and the golden saying.
std::vector<ReplyElement> DayReadings(const CivilDate& date);

// Only the golden-saying elements of saying `index` (any number; it wraps around).
std::vector<ReplyElement> GoldenSayingElements(int index);
int GoldenSayingCount();

// The golden sayings as one HTML page for the reader's browser.
std::string GoldenSayingsPage();
