/*
 * Converts each wxString argument into a wide buffer, builds the null-terminated pointer array
 * that wxExecute expects, and starts the program without waiting for it.
 */
#include "update/ProgramStart.h"

#include <wx/buffer.h>
#include <wx/utils.h>

bool StartProgram(const std::vector<wxString>& argv)
{
    if (argv.empty())
        return false;
    // keep holds the converted buffers, so each pointer in pointers stays valid until wxExecute
    // has returned.
    std::vector<wxWCharBuffer> keep;
    std::vector<const wchar_t*> pointers;
    keep.reserve(argv.size());
    for (const wxString& arg : argv)
    {
        keep.push_back(arg.wc_str());
        pointers.push_back(keep.back().data());
    }
    pointers.push_back(nullptr);
    return wxExecute(pointers.data(), wxEXEC_ASYNC) != 0;
}
