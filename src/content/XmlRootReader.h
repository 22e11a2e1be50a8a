#pragma once
// Reads what the program takes from an XML reply: the root's child nodes, the way the toolkit's XML
// tree would give them (`wxXmlDocument` with white-space-only text dropped, `GetNodeContent`). The
// toolkit's tree copies a text node whole for every piece the parser hands over, so a text of some
// megabytes cost minutes; here each text is gathered once.
#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

struct RootChild
{
    bool isElement = false;  // otherwise text, CDATA, a comment or a processing instruction
    wxString name;           // an element's name
    wxString content;        // an element's first text or CDATA child, or empty; empty for other nodes
};

// The root's child nodes in document order; nothing when `xml` is not a well-formed document.
// Entities are not defined or read from outside: the caller refuses documents that define them.
std::optional<std::vector<RootChild>> ParseRootChildren(const std::string& xml);
