// The download over a real connection to a misbehaving server: whatever arrives, nothing is kept
// and nothing is started unless it is whole and signed.
#include "FaultServer.h"
#include "../unit/UpdateTestSupport.h"

#include "update/UpdateDownload.h"
#include "update/UpdateKey.h"

#include <gtest/gtest.h>

#include <wx/url.h>

#include <memory>

using namespace updatetest;

namespace {

// What the update dialog does with the body of its request.
wxString DownloadFrom(const std::string& address, std::size_t limit)
{
    wxURL url(wxString::FromUTF8(address));
    std::unique_ptr<wxInputStream> body(url.GetInputStream());
    const bool reached = url.GetError() == wxURL_NOERR && body != nullptr;
    return ReceiveUpdate(reached ? body.get() : nullptr, [](int) {}, limit);
}

TEST(UpdateUnderFaults, NothingBrokenIsKeptOrAccepted)
{
    FaultServer server;
    ScratchDir runtime;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string keep = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);

    {
        SCOPED_TRACE("a whole body arrives, so the faults below are met for real");
        const wxString path = DownloadFrom(server.Url("day"), 1024 * 1024);
        EXPECT_FALSE(path.empty());
        EXPECT_FALSE(AcceptUpdate(path, UpdatePublicKey())) << "unsigned";
    }
    // A megabyte stands for the limit: the huge and endless bodies run past it.
    for (const char* fault : {"refuse", "404", "500", "redirect", "truncated", "wronglength", "endless", "huge",
                              "htmlerror"})
    {
        SCOPED_TRACE(fault);
        const wxString path = DownloadFrom(server.Url(fault), 1024 * 1024);
        EXPECT_FALSE(AcceptUpdate(path, UpdatePublicKey()));
        EXPECT_EQ(std::distance(fs::directory_iterator(runtime.path()), fs::directory_iterator()), 0)
            << "nothing kept";
    }
    if (old)
        ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
