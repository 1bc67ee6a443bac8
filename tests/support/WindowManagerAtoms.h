#pragma once

namespace vantrel::test
{
// Holds an X connection with the window-manager atoms interned, standing in for the window manager
// of a desktop: a bare X server forgets its atoms when its last client leaves, and a program looks
// the window-manager atoms up once at start. Empty when there is no display.
class WindowManagerAtoms
{
public:
    WindowManagerAtoms();
    ~WindowManagerAtoms();
    WindowManagerAtoms (const WindowManagerAtoms&) = delete;
    WindowManagerAtoms& operator= (const WindowManagerAtoms&) = delete;

    bool hasDisplay() const noexcept { return display != nullptr; }

private:
    void* display = nullptr;
};
} // namespace vantrel::test
