#include "FuzzInit.h"
#include "content/ReplyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InitToolkitOnce();
    const std::string reply = Bytes(data, size);
    ScanXmlShape(reply, MaxReplyNesting);
    ContentEntries content;
    content["kept"] = "before";
    if (!MergeXmlReply(reply, content) && (content.size() != 1 || content["kept"] != "before"))
        __builtin_trap();  // a refused reply must leave the content as it was
    return 0;
}
