#include "update/VersionFile.h"

#include "app/ProgramInfo.h"
#include "content/ReplyReader.h"

#include <wx/xml/xml.h>

std::optional<wxString> ReadVersionText(const std::string& body)
{
    // The same limits as a day reply: the toolkit's tree overflows the stack on deep nesting.
    wxXmlDocument document;
    if (!LoadCheckedXml(body, document))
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
