#pragma once
#include "ui/Lumora.h"
#include "ui/skin/SkinImage.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

// Lets pending window events run for about the given time.
inline void PumpEvents(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do
    {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

// Pumps events until the condition holds or the time is up; returns the condition.
inline bool PumpUntil(const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        PumpEvents(10);
    }
    return true;
}

// Starts openbox on the test display; returns its process id (0 on failure). Its output goes
// nowhere: a window manager left behind by a test that died must not hold the test runner's pipe.
inline long StartWindowManager(int flags = wxEXEC_ASYNC)
{
    return wxExecute("sh -c 'exec openbox --sm-disable >/dev/null 2>&1'", flags);
}

// Two pictures of the same size with the same colours in every pixel.
inline bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

inline bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    return a.IsOk() && b.IsOk() && SamePixels(a.ConvertToImage(), b.ConvertToImage());
}

// The skin's image controls of a window, in its child order.
// Whether the control shows this catalogue face, as drawn for its size and screen.
inline bool ShowsFace(SkinBitmapCtrl* control, const SkinImage& face)
{
    return control && SamePixels(control->GetBitmap(), SkinBitmapFor(face, control, control->GetSize()));
}

inline std::vector<SkinBitmapCtrl*> SkinImageControls(const wxWindow* window)
{
    std::vector<SkinBitmapCtrl*> controls;
    for (wxWindow* child : window->GetChildren())
        if (auto* control = dynamic_cast<SkinBitmapCtrl*>(child))
            controls.push_back(control);
    return controls;
}
