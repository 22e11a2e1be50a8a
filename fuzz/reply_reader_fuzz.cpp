#include "FuzzInit.h"
#include "content/ReplyReader.h"

#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace {

// The program's reader must give what the toolkit's tree gives. Compared for documents that reach
// the toolkit's parser in one piece, define no entities (those are refused before either reads) and
// declare no encoding (the toolkit reads a name that no converter knows as garbage; the program
// refuses it).
void CompareWithTheToolkitsTree(const std::string& reply)
{
    if (reply.size() >= 1000 || ScanXmlShape(reply, MaxReplyNesting).definesEntities ||
        reply.find("encoding") != std::string::npos)
        return;
    wxMemoryInputStream stream(reply.data(), reply.size());
    wxXmlDocument document;
    const bool loaded = document.Load(stream, "UTF-8") && document.GetRoot();
    const std::optional<std::vector<RootChild>> children = ParseRootChildren(reply);
    if (loaded != children.has_value())
        __builtin_trap();
    if (!loaded)
        return;
    std::size_t index = 0;
    for (const wxXmlNode* node = document.GetRoot()->GetChildren(); node; node = node->GetNext(), ++index)
    {
        if (index >= children->size())
            __builtin_trap();
        const RootChild& child = (*children)[index];
        const bool element = node->GetType() == wxXML_ELEMENT_NODE;
        if (child.isElement != element || (element && child.name != node->GetName()) ||
            child.content != (element ? node->GetNodeContent() : wxString()))
            __builtin_trap();
    }
    if (index != children->size())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InitToolkitOnce();
    const std::string reply = Bytes(data, size);
    ScanXmlShape(reply, MaxReplyNesting);
    CompareWithTheToolkitsTree(reply);
    ContentEntries content;
    content["kept"] = "before";
    if (!MergeXmlReply(reply, content) && (content.size() != 1 || content["kept"] != "before"))
        __builtin_trap();  // a refused reply must leave the content as it was
    return 0;
}
