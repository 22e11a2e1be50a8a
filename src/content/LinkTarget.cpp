#include "content/LinkTarget.h"

LinkDestination ResolveLinkTarget(const wxString& target, const wxString& contentBaseUrl)
{
    // The content carries https links too; taken as relative they would be
    // requested from the content server and retried for ever.
    if (target.StartsWith("http://") || target.StartsWith("https://"))
        return {true, target};
    return {false, contentBaseUrl + target};
}
