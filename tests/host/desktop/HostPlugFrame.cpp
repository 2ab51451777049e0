/*
 * Resizes the host window through a callback when the editor asks, and hands out the host's run
 * loop when the frame is queried for it.
 */
#include "HostPlugFrame.h"

using namespace Steinberg;

HostPlugFrame::HostPlugFrame (Linux::IRunLoop& loop, std::function<void (int, int)> resize)
    : HostObject (IPlugFrame_iid), runLoop (loop), resizeWindow (std::move (resize))
{
}

tresult PLUGIN_API HostPlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr)
        return kInvalidArgument;

    // The window is resized first, so onSize reaches a view whose window already has that size.
    resizeWindow (newSize->getWidth(), newSize->getHeight());
    // The view learns its new size from the host, once the host's window has it.
    view->onSize (newSize);
    return kResultTrue;
}

tresult PLUGIN_API HostPlugFrame::queryInterface (const TUID queried, void** obj)
{
    // Checked before the base class, which answers only for the frame's own interface; this query
    // returns a different object, the loop.
    if (FUnknownPrivate::iidEqual (queried, Linux::IRunLoop_iid))
    {
        *obj = &runLoop;
        return kResultOk;
    }

    return HostObject::queryInterface (queried, obj);
}
