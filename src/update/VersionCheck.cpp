/*
 * Asks a content server for its version file and reports whether it names the running version,
 * optionally passing back the text it named.
 */
#include "update/VersionCheck.h"

#include "BuildFacts.h"
#include "content/DayRequest.h"
#include "content/RetryPauses.h"

// `own` stays true until a readable answer arrives; a body is accepted only when ReadVersionText
// yields text, so FetchUntilAccepted keeps retrying after unreadable ones.
bool CheckVersionAt(const wxString& baseUrl, const PatientFetchOptions& options, wxString* offered)
{
    bool own = true;
    FetchUntilAccepted(baseUrl + "version.xml", versionRetrySeconds,
                       [&own, offered](const std::string& body) {
                           const std::optional<wxString> text = ReadVersionText(body);
                           if (text)
                               own = IsOwnVersion(*text);
                           if (text && offered)
                               *offered = *text;
                           return text.has_value();
                       },
                       options);
    return own;
}

bool CheckVersion(const PatientFetchOptions& options, wxString* offered)
{
    return CheckVersionAt(ContentServerUrl(), options, offered);
}
