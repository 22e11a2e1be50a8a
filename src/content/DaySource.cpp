/*
 * Fetches one day's reply from the content server and merges its elements into the caller's map.
 */
#include "content/DaySource.h"

#include "content/DayRequest.h"
#include "content/ReplyReader.h"
#include "content/RetryPauses.h"

bool ServerDays::MergeDay(const wxDateTime& day, ContentEntries& content, const PatientFetchOptions& options)
{
    // MergeXmlReply's result serves as the acceptance test handed to FetchUntilAccepted.
    return FetchUntilAccepted(DayRequestUrl(baseUrl, day), dayRetrySeconds,
                              [&content](const std::string& body) { return MergeXmlReply(body, content); }, options);
}
