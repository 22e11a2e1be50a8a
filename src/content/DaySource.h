#pragma once
#include "content/ContentMap.h"
#include "content/PatientFetch.h"

#include <wx/datetime.h>
#include <wx/string.h>

// Where the window's reading for a day comes from.
class DaySource
{
public:
    virtual ~DaySource() = default;
    // Merges the reply for `day` into `content` once it has been read whole, waiting as `options`
    // say. False: gave up (the window closed, a newer request took over); nothing was merged.
    virtual bool MergeDay(const wxDateTime& day, ContentEntries& content, const PatientFetchOptions& options) = 0;
};

// A content server at `baseUrl` (ending in a slash), asked again every dayRetrySeconds until a reply reads.
class ServerDays final : public DaySource
{
public:
    explicit ServerDays(const wxString& baseUrl) : baseUrl(baseUrl) {}
    bool MergeDay(const wxDateTime& day, ContentEntries& content, const PatientFetchOptions& options) override;

private:
    wxString baseUrl;
};
