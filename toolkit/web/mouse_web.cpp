// The pointer: a page learns where it is from the events it gets, and may
// not move it.
#include "backend_web.h"

#include "toolkit/runtime.h"

#include <emscripten/html5.h>

namespace {

TPoint lastSeen;

EM_BOOL PointerSeen(int, const EmscriptenMouseEvent* e, void*)
{
    lastSeen = {int(e->screenX), int(e->screenY)};
    return false;
}

} // namespace

void TrackPointer()
{
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, PointerSeen);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, true, PointerSeen);
}

TPoint TMouse::CursorPos() const { return lastSeen; }

// Browsers do not let a page move the pointer.
void TMouse::SetCursorPos(TPoint) {}
