/*
 * Reads the version text out of a version file's body with the day reply reader, and tells whether
 * that text equals the running program's version.
 */
#include "update/VersionFile.h"

#include "BuildFacts.h"
#include "content/ReplyReader.h"

std::optional<wxString> ReadVersionText(const std::string& body)
{
    // The same limits as a day reply.
    const std::optional<std::vector<RootChild>> children = ReadRootChildren(body);
    if (!children || children->empty())
        return std::nullopt;
    return children->front().content;
}

bool IsOwnVersion(const wxString& versionText)
{
    return versionText == ProgramVersion();
}
