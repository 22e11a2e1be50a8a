/*
 * Builds a day's request URL from its local date, so 5 March 2024 gives
 * "Lumora.php?ev=2024&ho=3&nap=5".
 */
#include "content/DayRequest.h"

wxString DayRequestUrl(const wxString& baseUrl, const wxDateTime& day)
{
    const wxDateTime::Tm local = day.GetTm(wxDateTime::Local);
    // The Tm months run 0..11, hence the +1.
    return baseUrl + wxString::Format("Lumora.php?ev=%d&ho=%d&nap=%d", local.year, local.mon + 1, local.mday);
}
