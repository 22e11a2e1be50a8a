#include "update/VersionFile.h"

#include "app/ProgramInfo.h"
#include "content/ReplyReader.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

std::optional<wxString> ReadVersionText(const std::string& body)
{
    // The same guards as a day reply: the toolkit's tree overflows the stack on deep nesting.
    if (body.size() > MaxReplyBytes)
        return std::nullopt;
    const XmlShape shape = ScanXmlShape(body, MaxReplyNesting);
    if (shape.depth > MaxReplyNesting || shape.hasDocumentType)
        return std::nullopt;
    // A broken file is retried, never reported: the toolkit's parse errors would reach the user.
    wxLogNull quiet;
    wxMemoryInputStream stream(body.data(), body.size());
    wxXmlDocument document;
    if (!document.Load(stream, "UTF-8") || document.GetRoot() == nullptr)
        return std::nullopt;
    const wxXmlNode* first = document.GetRoot()->GetChildren();
    if (first == nullptr)
        return std::nullopt;
    return first->GetNodeContent();
}

bool IsOwnVersion(const wxString& versionText)
{
    return versionText == programVersion;
}
