#pragma once
#include "content/ContentMap.h"

#include <string>

// Limits that keep a hostile or broken reply from costing more than a real one.
constexpr std::size_t MaxReplyBytes = 4u * 1024u * 1024u;
constexpr int MaxReplyNesting = 64;

// Deepest element nesting of an XML text, stopping early once `limit` is passed.
// Comments, CDATA, processing instructions, declarations and quoted attribute values do not count.
int XmlNestingDepth(const std::string& xml, int limit);

// Reads a reply and merges the root's child elements into `content`: element name -> first text or
// CDATA child. False (and `content` untouched) when the reply is too big, too deep or not readable XML.
bool MergeXmlReply(const std::string& reply, ContentEntries& content);
