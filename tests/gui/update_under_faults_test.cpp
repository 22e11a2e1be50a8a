// The download over a real connection to a misbehaving server: whatever arrives, nothing is kept
// and nothing is started unless it is whole and signed.
#include "FaultServer.h"
#include "../unit/UpdateTestSupport.h"

#include "update/UpdateDownload.h"
#include "update/UpdateKey.h"

#include <gtest/gtest.h>

using namespace updatetest;

namespace {

// What the update dialog's worker does.
wxString DownloadFrom(const std::string& address, std::size_t limit)
{
    HttpCancel cancel;
    return DownloadUpdate(address, [](int) {}, cancel, limit);
}

TEST(UpdateUnderFaults, NothingBrokenIsKeptOrAccepted)
{
    FaultServer server;
    ScratchDir runtime;
    ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.path().string());

    {
        SCOPED_TRACE("a whole body arrives, so the faults below are met for real");
        const wxString path = DownloadFrom(server.Url("day"), 1024 * 1024);
        EXPECT_FALSE(path.empty());
        EXPECT_FALSE(AcceptUpdate(path, UpdatePublicKey(), "2.0.2")) << "unsigned";
    }
    // A megabyte stands for the limit: the huge and endless bodies run past it.
    // "stall" goes silent mid-body: the transfer ends at the silence timeout.
    for (const char* fault : {"refuse", "404", "500", "redirect", "truncated", "stall", "wronglength", "endless",
                              "huge", "htmlerror"})
    {
        SCOPED_TRACE(fault);
        const wxString path = DownloadFrom(server.Url(fault), 1024 * 1024);
        EXPECT_FALSE(AcceptUpdate(path, UpdatePublicKey(), "2.0.2"));
        EXPECT_EQ(std::distance(fs::directory_iterator(runtime.path()), fs::directory_iterator()), 0)
            << "nothing kept";
    }
}

} // namespace
