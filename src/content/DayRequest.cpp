#include "content/DayRequest.h"

#include "BuildConfig.h"

wxString ContentServerUrl() { return wxString::FromUTF8(LUMORA_CONTENT_URL); }

wxString WebSiteUrl() { return wxString::FromUTF8(LUMORA_WEBSITE_URL); }

wxString DayRequestUrl(const wxString& baseUrl, const wxDateTime& day)
{
    const wxDateTime::Tm local = day.GetTm(wxDateTime::Local);
    return baseUrl + wxString::Format("Lumora.php?ev=%d&ho=%d&nap=%d", local.year, local.mon + 1, local.mday);
}
