#pragma once
// Every answer of the server as text, shared by the live routes and the static export.
#include "Readings.h"

#include <string>
#include <vector>

extern const char* const XmlType;
extern const char* const HtmlType;

std::string ReplyXml(const std::vector<ReplyElement>& elements);
std::string VersionXml();
std::string ForumPage();
std::string SitePage();
