#pragma once

#include <editor/services/EditorServices.h>
#include <deque>
#include <vector>

// Answers every request of the editor at once, from answers queued by the test, and records what
// was asked. With nothing queued: boxes are dismissed (false), menus return 0, choosers cancel.
class FakeEditorServices final : public EditorServices
{
public:
    struct Request
    {
        juce::String kind;      // "message", "question", "menu", "open", "save", "browser"
        juce::String title;
        juce::String text;      // message text, question text, URL or chooser patterns
        juce::String okText, cancelText;   // a message's button text is okText
        juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
        juce::File file;        // the chooser's start
        juce::PopupMenu menu;   // a copy of a shown menu
    };

    std::vector<Request> requests;
    std::deque<bool> answers;           // for askOkCancel
    std::deque<int> menuResults;        // for showMenu
    std::deque<juce::File> chosenFiles; // for both choosers
    juce::String clipboard;
    juce::File desktop, working;
    bool browserOpens = true;
    std::function<void (const juce::PopupMenu&)> whileMenuShows;   // the user's edits inside a shown menu
    bool menusWait = false;                                        // menus stay open until the test answers
    std::function<void (const juce::String&)> whileMessageShows;  // what happens before a message is closed
    std::vector<std::function<void (int)>> openMenus;              // the continuations of those menus

    const Request* last (const juce::String& kind) const
    {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->kind == kind)
                return &*it;
        return nullptr;
    }

    int count (const juce::String& kind) const
    {
        int n = 0;
        for (auto& r : requests)
            n += r.kind == kind ? 1 : 0;
        return n;
    }

    void showMessage (juce::MessageBoxIconType icon, const juce::String& title,
                      const juce::String& text, std::function<void()> onClosed,
                      const juce::String& buttonText = {}) override
    {
        requests.push_back ({ "message", title, text, buttonText, {}, icon, {}, {} });
        if (whileMessageShows)
            whileMessageShows (text);
        if (onClosed)
            onClosed();
    }

    void askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                      const juce::String& okText, const juce::String& cancelText,
                      std::function<void (bool)> onAnswer) override
    {
        requests.push_back ({ "question", title, text, okText, cancelText, icon, {}, {} });
        const bool answer = pop (answers, false);
        if (onAnswer)
            onAnswer (answer);
    }

    void showMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options&,
                   std::function<void (int)> onResult) override
    {
        Request r;
        r.kind = "menu";
        r.menu = menu;
        requests.push_back (r);
        if (whileMenuShows)
            whileMenuShows (menu);
        if (menusWait)
        {
            openMenus.push_back (std::move (onResult));
            return;
        }
        const int result = pop (menuResults, 0);
        if (onResult)
            onResult (result);
    }

    void chooseFileToOpen (const juce::String& title, const juce::File& startFolder, const juce::String& patterns,
                           std::function<void (const juce::File&)> onChosen) override
    {
        choose ("open", title, startFolder, patterns, std::move (onChosen));
    }

    void chooseFileToSave (const juce::String& title, const juce::File& startFile, const juce::String& patterns,
                           std::function<void (const juce::File&)> onChosen) override
    {
        choose ("save", title, startFile, patterns, std::move (onChosen));
    }

    void copyToClipboard (const juce::String& text) override   { clipboard = text; }
    juce::String readClipboard() override                      { return clipboard; }

    bool openInBrowser (const juce::URL& url) override
    {
        requests.push_back ({ "browser", {}, url.toString (true), {}, {}, {}, {}, {} });
        return browserOpens;
    }

    juce::File desktopFolder() override   { return desktop; }
    juce::File workingFolder() override   { return working; }

private:
    template <typename T>
    static T pop (std::deque<T>& queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        auto value = queue.front();
        queue.pop_front();
        return value;
    }

    void choose (const juce::String& kind, const juce::String& title, const juce::File& start,
                 const juce::String& patterns, std::function<void (const juce::File&)> onChosen)
    {
        requests.push_back ({ kind, title, patterns, {}, {}, {}, start, {} });
        const auto file = pop (chosenFiles, juce::File());
        if (onChosen)
            onChosen (file);
    }
};
