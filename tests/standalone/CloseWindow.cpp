// Asks every top-level window with the given title to close, the way a window manager does when
// the user clicks its close button (a WM_DELETE_WINDOW client message). Exit status 1 when no
// such window exists.


#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace
{
int closeMatching (Display* display, Window window, const char* title, Atom protocols, Atom deleteWindow)
{
    int closed = 0;
    // The title may be UTF8_STRING rather than STRING, which XFetchName would not read.
    XTextProperty property {};
    if (XGetWMName (display, window, &property) != 0 && property.value != nullptr)
    {
        const auto* name = reinterpret_cast<const char*> (property.value);
        if (std::strcmp (name, title) == 0)
        {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long> (deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent (display, window, False, NoEventMask, &event);
            ++closed;
        }
        XFree (property.value);
    }

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count; ++i)
            closed += closeMatching (display, children[i], title, protocols, deleteWindow);
        if (children != nullptr)
            XFree (children);
    }
    return closed;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s WINDOW-TITLE\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "no display\n");
        return 2;
    }
    const Atom protocols = XInternAtom (display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);
    const int closed = closeMatching (display, DefaultRootWindow (display), argv[1], protocols, deleteWindow);
    XFlush (display);
    XCloseDisplay (display);
    return closed > 0 ? 0 : 1;
}
