#pragma once
#include "content/ContentMap.h"
#include "content/XmlRootReader.h"

#include <string>

// Limits that keep a hostile or broken reply from costing more than a real one.
constexpr std::size_t MaxReplyBytes = 4u * 1024u * 1024u;
constexpr int MaxReplyNesting = 64;

// What a quick scan of an XML text finds before any parser sees it.
struct XmlShape
{
    int depth = 0;               // deepest element nesting, counted no further than just past the limit
    // An internal subset in the document type or an entity declaration: where entities are defined,
    // and expanded without bound. A plain document type (a root name, a public or system identifier)
    // defines nothing; the external subset it names is never read.
    bool definesEntities = false;
};
// Comments, CDATA, processing instructions and quoted attribute values count as no elements.
XmlShape ScanXmlShape(const std::string& xml, int depthLimit);

// The root's child nodes of a reply that passes the limits: not too big, not too deep, defining no
// entities. Nothing when it does not pass or is no well-formed document.
std::optional<std::vector<RootChild>> ReadRootChildren(const std::string& reply);

// Reads a reply and merges the root's child elements into `content`: element name -> first text or
// CDATA child. False (and `content` untouched) when ReadRootChildren refuses the reply.
bool MergeXmlReply(const std::string& reply, ContentEntries& content);
