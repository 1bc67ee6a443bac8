#pragma once

#include "support/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace vantrel::test
{
// Moves the pointer and presses keys over a window as the windowing system reports them: every
// event enters through the window's peer, so it reaches the component under the pointer (or with
// the focus), its listeners and any modal blocking exactly as a user's would. Positions are in the
// window's own coordinates.
class PointerDriver
{
public:
    explicit PointerDriver (juce::Component& w) : window (w)
    {
        // The system's own pointer stays off the window (in the screen's far corner, away from
        // every test's windows), so that its events never mix with these. It moves before the
        // window appears: a window shown under it would get its enter and leave events late.
        if (window.getScreenBounds().contains (juce::Desktop::getMousePosition()))
            juce::Desktop::setMousePosition (juce::Desktop::getInstance().getDisplays().getTotalBounds (true).getBottomRight()
                                             - juce::Point<int> (1, 1));
        if (! window.isOnDesktop())
        {
            window.addToDesktop (0);
            addedToDesktop = true;
        }
        window.setVisible (true);
    }

    ~PointerDriver()
    {
        if (addedToDesktop && window.isOnDesktop())
            window.removeFromDesktop();
    }

    // Keyboard modifiers held during the events that follow (shift for fine steps).
    juce::ModifierKeys keys;

    void moveTo (juce::Point<int> p) { send (p, {}); }

    // A click; a second click at once after the first counts as a double-click.
    void click (juce::Point<int> p, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        send (p, button);
        send (p, {});
    }

    void doubleClick (juce::Point<int> p)
    {
        click (p);
        click (p);
    }

    // Lets time pass before the next event, as a user does between gestures: a press after it is
    // a click of its own rather than the second of a double-click.
    void pause (int milliseconds = 1000) { time += milliseconds; }

    void press (juce::Point<int> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void dragTo (juce::Point<int> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<int> p) { send (p, {}); }

    // Press, move in `steps` even steps, release.
    void drag (juce::Point<int> from, juce::Point<int> to, int steps = 8)
    {
        press (from);
        for (int i = 1; i <= steps; ++i)
            dragTo (from + (to - from) * i / steps);
        release (to);
    }

    void wheel (juce::Point<int> p, float deltaY)
    {
        moveTo (p);
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        time += 10;
        window.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), time, details);
    }

    // Clicks the centre of a component shown in this window.
    void click (juce::Component& target) { click (centreOf (target)); }

    // A key as the keyboard delivers it: to the component with the focus, or the window.
    void pressKey (const juce::KeyPress& key)
    {
        auto* peer = window.getPeer();
        jassert (peer != nullptr);
        peer->handleKeyPress (key);
    }

    // Selects all of the focused text, deletes it and types `text` in its place.
    void typeOver (const juce::String& text)
    {
        pressKey (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));
        for (auto c : text)
            pressKey (juce::KeyPress ((int) c, {}, c));
    }

    juce::Point<int> centreOf (juce::Component& target) const
    {
        return window.getLocalArea (&target, target.getLocalBounds()).getCentre();
    }

private:
    void send (juce::Point<int> p, juce::ModifierKeys buttons)
    {
        auto* peer = window.getPeer();
        jassert (peer != nullptr);
        const auto mods = buttons.withFlags (keys.getRawFlags());
        juce::ModifierKeys::currentModifiers = mods;
        // Each event a little later than the last, as a real pointer's are.
        time += 10;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    }

    juce::Component& window;
    bool addedToDesktop = false;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// The message box on top, if any.
inline juce::AlertWindow* topAlert()
{
    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    return dynamic_cast<juce::AlertWindow*> (modal);
}

inline juce::TextButton* alertButton (juce::AlertWindow& alert, const juce::String& text)
{
    for (auto* child : alert.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// Clicks the item with `text` in the pop-up menu that is open, as the user does: the pointer
// moves onto it, presses and lets go. False when no open menu shows such an item, or when the
// menu closed before the click (a menu closes when its application loses the focus, which a
// window of another test on the same display can take).
inline bool clickMenuItem (const juce::String& text)
{
    juce::Component::SafePointer<juce::Component> menu (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    if (menu == nullptr)
        return false;
    for (auto* child : menu->getChildren())
    {
        juce::Component::SafePointer<juce::Component> item (child);
        if (auto* handler = item->getAccessibilityHandler(); handler == nullptr || handler->getTitle() != text)
            continue;
        // The menu follows the system's pointer on its own timer, and ignores releases in its
        // first quarter of a second.
        PointerDriver pointer (*menu);
        const auto onScreen = item->getScreenBounds().getCentre();
        juce::Desktop::setMousePosition (onScreen);
        const auto centre = onScreen - menu->getScreenPosition(); // the menu may be scaled
        pointer.moveTo (centre);
        pumpMessages (300);
        const auto highlighted = [&item]
        {
            auto* handler = item != nullptr ? item->getAccessibilityHandler() : nullptr;
            return handler == nullptr || handler->getCurrentState().isFocused();
        };
        pumpMessagesUntil (highlighted, 1000);
        if (item == nullptr)
            return false;
        pointer.click (centre);
        return true;
    }
    return false;
}

// Answers the box on top by clicking one of its buttons, as the user does, and waits until the
// box is gone.
inline void answerAlert (const juce::String& button)
{
    ASSERT_TRUE (pumpMessagesUntil ([] { return topAlert() != nullptr; }));
    auto* alert = topAlert();
    auto* target = alertButton (*alert, button);
    ASSERT_NE (target, nullptr) << button;
    juce::Component::SafePointer<juce::Component> box (alert);
    PointerDriver (*alert).click (*target);
    ASSERT_TRUE (pumpMessagesUntil ([&box] { return box == nullptr || ! box->isCurrentlyModal (false); }));
    pumpMessagesUntil ([&box] { return box == nullptr; }, 200);
}
} // namespace vantrel::test
