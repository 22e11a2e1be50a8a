#pragma once
#include "content/ContentMap.h"

#include <string>

// Limits that keep a hostile or broken reply from costing more than a real one.
constexpr std::size_t MaxReplyBytes = 4u * 1024u * 1024u;
constexpr int MaxReplyNesting = 64;

// What a quick scan of an XML text finds before any parser sees it.
struct XmlShape
{
    int depth = 0;               // deepest element nesting, counted no further than just past the limit
    bool hasDocumentType = false; // a document type declaration, the only place entities are defined
};
// Comments, CDATA, processing instructions and quoted attribute values count as no elements.
XmlShape ScanXmlShape(const std::string& xml, int depthLimit);

// Reads a reply and merges the root's child elements into `content`: element name -> first text or
// CDATA child. False (and `content` untouched) when the reply is too big, too deep, declares a document
// type (entity definitions: a content reply never needs them) or is not readable XML.
bool MergeXmlReply(const std::string& reply, ContentEntries& content);
