#pragma once

#include <editor/dialogs/InnerDialog.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <stdexcept>

// Mouse events, message pumping and dialog answers for driving editor components headless.
namespace editortest
{
    inline void pump (int ms = 5)  { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

    // An event on `target` at `position` in the coordinates of `target`.
    inline juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> position,
                                     juce::ModifierKeys mods = leftButton, bool dragged = false)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &target, &target, now, position.toFloat(), now, 1, dragged };
    }

    // A press and release without movement, delivered as the component's mouse listeners get it.
    template <typename Listener>
    void click (Listener& listener, juce::Component& target, juce::ModifierKeys mods = leftButton)
    {
        const juce::Point<int> centre (target.getWidth() / 2, target.getHeight() / 2);
        listener.mouseDown (mouseAt (target, centre, mods));
        listener.mouseUp (mouseAt (target, centre, mods));
    }

    // Presses `target` at its centre, drags it and releases it at `drop`, given in the coordinates
    // of `parent`.
    template <typename Listener>
    void drag (Listener& listener, juce::Component& target, juce::Component& parent, juce::Point<int> drop)
    {
        listener.mouseDown (mouseAt (target, { target.getWidth() / 2, target.getHeight() / 2 }));
        const auto dropOnTarget = [&] { return drop - parent.getLocalPoint (&target, juce::Point<int>()); };
        listener.mouseDrag (mouseAt (target, dropOnTarget(), leftButton, true));
        listener.mouseUp (mouseAt (target, dropOnTarget(), leftButton, true));
    }

    // Answers the dialog's open question or closes its message with the named button ("OK" is the
    // right button, "Cancel" the left).
    inline void answer (InnerDialog& dialog, const juce::String& buttonName)
    {
        for (auto* child : dialog.getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getName() == buttonName)
            {
                dialog.buttonClicked (b);
                pump();
                return;
            }

        throw std::runtime_error ("no button " + buttonName.toStdString());
    }

    inline juce::String dialogText (InnerDialog& dialog, const juce::String& labelName)
    {
        for (auto* child : dialog.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child); l != nullptr && l->getName() == labelName)
                return l->getText();

        return {};
    }

    inline bool isAsking (InnerDialog& dialog)  { return dialog.isVisible() && dialog.isCurrentlyModal (false); }
}
