#pragma once
// Bible references in the text's own form ("Zsolt 121,1-8") and the link targets that load them.
#include "BibleText.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The runs of verses of `range` that have text: an empty verse splits a run.
std::vector<VerseRange> RunsWithText(const BibleText& bible, VerseRange range);

// "Zsolt 121,1-8"; around an empty verse "Csel 12,1-5.7-19", into the next chapter "Ján 20,30-21,25"
// or, when the gap falls there, "Ján 20,30-31; 21,2-25". Empty when no verse of the range has text.
std::string ReferenceText(const BibleText& bible, VerseRange range);

// "vers/Ps.121.1-8.xml": ASCII only, so it is appended to the content server's address as it stands
// and can lie as a plain file on any web server.
std::string VerseLinkTarget(const BibleText& bible, VerseRange range);
// The "Ps.121.1-8" part of a link target back into a range; false for anything else.
bool ParseVerseLinkTarget(const BibleText& bible, std::string_view name, VerseRange& range);

// One of the text's cross references ("Zsolt 33,6-7", also "Énekek 4:10"); false when it names
// nothing in this text.
bool ParseCrossReference(const BibleText& bible, std::string_view text, VerseRange& range);

// Each of a verse's cross references that names something in this text.
void ForEachCrossReference(const BibleText& bible, const Verse& verse, const std::function<void(VerseRange)>& use);

// How often each verse is named by the cross references of the whole text.
std::vector<int> CountCitations(const BibleText& bible);

// The most a verse link may load: the longest section of the text has 176 verses.
constexpr std::size_t MaxLinkedVerses = 200;
