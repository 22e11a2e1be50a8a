#include "update/VersionCheck.h"

#include "content/DayRequest.h"

bool CheckVersionAt(const wxString& baseUrl, const PatientFetchOptions& options)
{
    bool own = true;
    FetchUntilAccepted(baseUrl + "version.xml", versionRetrySeconds,
                       [&own](const std::string& body) {
                           const std::optional<wxString> text = ReadVersionText(body);
                           if (text)
                               own = IsOwnVersion(*text);
                           return text.has_value();
                       },
                       options);
    return own;
}

bool CheckVersion(const PatientFetchOptions& options)
{
    return CheckVersionAt(ContentServerUrl(), options);
}
