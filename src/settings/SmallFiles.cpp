/*
 * Reads a small regular file whole and makes folders with wx error logging muted, so failures show
 * only as a false return or not at all.
 */
#include "settings/SmallFiles.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

bool ReadSmallFile(const wxString& path, size_t maxBytes, std::string& bytes)
{
    // Only regular files: a pipe in the file's place would block the read for ever.
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    wxFFile file(path, "rb");
    const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
    // An unknown length (-1) or one over maxBytes fails before any allocation.
    if (length < 0 || static_cast<unsigned long long>(length) > maxBytes)
        return false;
    bytes.assign(static_cast<size_t>(length), '\0');
    // An empty file succeeds without a read.
    return length == 0 || file.Read(&bytes[0], bytes.size()) == bytes.size();
}

void EnsureFolder(const wxString& folder)
{
    if (wxDirExists(folder))
        return;
    wxLogNull quiet;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}
