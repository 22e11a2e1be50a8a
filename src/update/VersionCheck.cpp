#include "update/VersionCheck.h"

#include "app/ProgramInfo.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

std::optional<wxString> ReadVersionText(const std::string& body)
{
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

bool CheckVersion()
{
    return true;
}
