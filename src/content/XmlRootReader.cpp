#include "content/XmlRootReader.h"

#include <expat.h>
#include <wx/strconv.h>

#include <cstdint>
#include <memory>

namespace {

bool IsWhiteOnly(const char* text, int length)
{
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            return false;
    return true;
}

// A declared one-byte encoding that the parser does not know itself, mapped byte by byte through
// the toolkit's converters, as the toolkit's reader does.
int MapOneByteEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conversion(wxString::FromUTF8(name));
    if (!conversion.IsOk())
        return XML_STATUS_ERROR;
    info->map[0] = 0;
    for (int byte = 1; byte < 256; ++byte)
    {
        const char single[2] = {static_cast<char>(byte), 0};
        wchar_t wide[4] = {};
        info->map[byte] = conversion.MB2WC(wide, single, 4) == wxCONV_FAILED ? -1 : static_cast<int>(wide[0]);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// The toolkit's tree, followed only as far as the program looks: the root (level 1) and its
// children (level 2). `textOpen` is the tree's "last node is text and takes more text" at the
// current level; each piece of text either extends that node or starts a new one.
class Reader
{
public:
    std::vector<RootChild> children;

    void StartElement(const char* name)
    {
        CloseText();
        if (depth == 1)
        {
            children.push_back({true, wxString::FromUTF8(name), wxString()});
            first = FirstText::None;
            gathered.clear();
        }
        ++depth;
    }

    void EndElement()
    {
        --depth;
        CloseText();
        if (depth == 1)
            children.back().content = wxString::FromUTF8(gathered.data(), gathered.size());
    }

    void Text(const char* text, int length)
    {
        if (textOpen)
        {
            if (depth == 2 && first == FirstText::Open)
                gathered.append(text, length);
            return;
        }
        if (IsWhiteOnly(text, length))
            return;
        StartTextNode();
        if (depth == 2 && first == FirstText::Open)
            gathered.assign(text, length);
    }

    void StartCdata()
    {
        CloseText();
        StartTextNode();
        if (depth == 2 && first == FirstText::Open)
            gathered.clear();
    }

    void OtherNode()
    {
        CloseText();
        if (depth == 1)
            children.push_back({});
    }

    void CloseText()
    {
        textOpen = false;
        if (depth == 2 && first == FirstText::Open)
            first = FirstText::Closed;
    }

private:
    void StartTextNode()
    {
        textOpen = true;
        if (depth == 1)
            children.push_back({});
        else if (depth == 2 && first == FirstText::None)
            first = FirstText::Open;
    }

    enum class FirstText { None, Open, Closed };

    int depth = 0;
    bool textOpen = false;
    FirstText first = FirstText::None;
    std::string gathered;  // the first text or CDATA of the current child element, as UTF-8
};

Reader& Of(void* data) { return *static_cast<Reader*>(data); }

} // namespace

std::optional<std::vector<RootChild>> ParseRootChildren(const std::string& xml)
{
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                               XML_ParserFree);
    if (!parser || xml.size() > static_cast<std::size_t>(INT32_MAX))
        return std::nullopt;
    Reader reader;
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(
        parser.get(), [](void* data, const XML_Char* name, const XML_Char**) { Of(data).StartElement(name); },
        [](void* data, const XML_Char*) { Of(data).EndElement(); });
    XML_SetCharacterDataHandler(parser.get(),
                                [](void* data, const XML_Char* text, int length) { Of(data).Text(text, length); });
    XML_SetCdataSectionHandler(
        parser.get(), [](void* data) { Of(data).StartCdata(); }, [](void* data) { Of(data).CloseText(); });
    XML_SetUnknownEncodingHandler(parser.get(), MapOneByteEncoding, nullptr);
    XML_SetCommentHandler(parser.get(), [](void* data, const XML_Char*) { Of(data).OtherNode(); });
    XML_SetProcessingInstructionHandler(parser.get(),
                                        [](void* data, const XML_Char*, const XML_Char*) { Of(data).OtherNode(); });
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK)
        return std::nullopt;
    return reader.children;
}
