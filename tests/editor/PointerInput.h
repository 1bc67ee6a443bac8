#pragma once

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vantrel::test
{
// Pointer input as the windowing system delivers it: through the peer of the window under the
// pointer, so the framework picks the component under it, counts double-clicks, tells mouse
// listeners and honours modal state (an open list, a message box, a text field being edited).
// The real pointer moves there too, for code that asks where the pointer is, and the events of
// each step are handled before the next, as between two real events.
class PointerInput
{
public:
    using Mods = juce::ModifierKeys;

    // Screen position of a point of `component` (a window on the desktop, or inside one).
    static juce::Point<int> screenPointOf (juce::Component& component, juce::Point<int> local)
    {
        return component.localPointToGlobal (local);
    }

    void moveTo (juce::Point<int> screen)
    {
        juce::Desktop::setMousePosition (screen);
        send (screen, Mods::currentModifiers.withoutMouseButtons());
    }

    void press (juce::Point<int> screen, Mods buttons = Mods (Mods::leftButtonModifier))
    {
        juce::Desktop::setMousePosition (screen);
        send (screen, buttons);
    }

    void release (juce::Point<int> screen) { send (screen, Mods()); }

    void click (juce::Point<int> screen, Mods buttons = Mods (Mods::leftButtonModifier))
    {
        press (screen, buttons);
        release (screen);
    }

    void rightClick (juce::Point<int> screen) { click (screen, Mods (Mods::rightButtonModifier)); }

    // Two clicks within the double-click time. The windowing system stamps each event when the
    // user makes it, so however long the first click takes to handle (a list opening on a busy
    // machine), the second one is stamped just after it.
    void doubleClick (juce::Point<int> screen)
    {
        click (screen);
        stampedAfterLast = 2;
        click (screen);
        stampedAfterLast = 0;
    }

    void wheel (juce::Point<int> screen, float deltaY)
    {
        juce::Desktop::setMousePosition (screen);
        auto* peer = peerAt (screen);
        if (peer == nullptr)
            return;
        juce::MouseWheelDetails details;
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, localTo (*peer, screen), nextTime(), details);
        pumpMessages (5);
    }

    // A key for the component the user types into (a bare X server gives no window the keyboard
    // focus, so it goes there directly).
    static void key (juce::Component& target, const juce::KeyPress& keyPress) { target.keyPressed (keyPress); }

private:
    static juce::ComponentPeer* peerAt (juce::Point<int> screen)
    {
        // The topmost window under the point; a modal one (a list, a message box) comes first.
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isVisible()
                                                          && window->getScreenBounds().contains (screen))
                return window->getPeer();
        return nullptr;
    }

    // The window's own pixels, before any scaling the window's component applies.
    static juce::Point<float> localTo (juce::ComponentPeer& peer, juce::Point<int> screen) { return peer.globalToLocal (screen.toFloat()); }

    void send (juce::Point<int> screen, Mods mods)
    {
        auto* peer = peerAt (screen);
        if (peer == nullptr)
            return;
        Mods::currentModifiers = Mods::currentModifiers.withoutMouseButtons().withFlags (mods.getRawFlags());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, localTo (*peer, screen), Mods::currentModifiers,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, nextTime());
        pumpMessages (5);
    }

    juce::int64 nextTime()
    {
        if (stampedAfterLast > 0)
        {
            --stampedAfterLast;
            return ++time;
        }
        return time = std::max (time + 1, juce::Time::currentTimeMillis());
    }

    juce::int64 time = 0;
    int stampedAfterLast = 0;
};
} // namespace vantrel::test
