#pragma once
// Which passage a day reads. Every passage is one or more whole sections of the text, never running
// from one book into the next.
//
// Within each calendar year the New Testament is read through on weekdays (Monday to Friday) and the
// Psalms on Sundays, both split as evenly as the sections allow over that year's days. Saturdays
// continue the Old Testament (without the Psalms) where the previous Saturday left it; that cycle
// began with Genesis on the first Saturday of 2026 and starts again after its last passage. Good
// Friday, Easter Sunday, Ascension Day, Pentecost Sunday and Christmas Day read the feast's own
// gospel or Acts passage instead, changing year by year between the gospels that tell it.
#include "BibleText.h"
#include "Calendar.h"

#include <string>

enum class PlanPart { NewTestament, Psalms, OldTestament, Feast };

struct DayPassage
{
    PlanPart part = PlanPart::NewTestament;
    VerseRange verses;
    std::string feast;  // "Húsvét" on a feast day, empty otherwise
};

DayPassage PassageOfDay(const CivilDate& date);

// The Old Testament cycle: its passages and the longest a passage grows from several sections.
int OldTestamentPassageCount();
constexpr std::size_t OldTestamentPassageLimit = 4500;
