#pragma once
#include <wx/app.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>

// For PatientFetchOptions::giveUp: true once `window` is closing, so that quitting ends a wait at once
// and nothing touches the window after it is gone.
inline std::function<bool()> WhenWindowCloses(wxWindow* window)
{
    wxWeakRef<wxWindow> watched(window);
    return [watched] {
        return !watched || watched->IsBeingDeleted() ||
               (wxTheApp && wxTheApp->IsScheduledForDestruction(watched.get()));
    };
}
