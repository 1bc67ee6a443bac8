#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <thread>

namespace vantrel::test
{
WindowManagerAtoms::WindowManagerAtoms()
{
    const char* name = std::getenv ("DISPLAY");
    if (name == nullptr || *name == '\0')
        return;

    // A server that is resetting after its last client left refuses connections for a moment.
    // Giving up then would let the framework connect to the fresh server without these atoms.
    Display* connection = nullptr;
    for (int attempt = 0; attempt < 100 && connection == nullptr; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
        connection = XOpenDisplay (nullptr);
    }
    if (connection == nullptr)
    {
        std::fprintf (stderr, "Cannot open display %s\n", name);
        return;
    }
    for (const char* atom : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_TAKE_FOCUS", "WM_CHANGE_STATE", "WM_STATE",
                              "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN",
                              "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS" })
        XInternAtom (connection, atom, False);
    XSync (connection, False);
    display = connection;
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay (static_cast<Display*> (display));
}
} // namespace vantrel::test
