#include "content/DaySource.h"

#include "content/DayRequest.h"
#include "content/ReplyReader.h"

namespace {
constexpr int dayRetrySeconds = 30;
}

bool ServerDays::MergeDay(const wxDateTime& day, ContentEntries& content, const PatientFetchOptions& options)
{
    return FetchUntilAccepted(DayRequestUrl(baseUrl, day), dayRetrySeconds,
                              [&content](const std::string& body) { return MergeXmlReply(body, content); }, options);
}
