#pragma once

#include "platform/dos/DosTypes.h"
#include "platform/pm/PmTypes.h"
#include "platform/pm/Surface.h"

#include <memory>
#include <string>
#include <vector>

class MessageQueue;

struct WindowClass {
    std::string name;
    PFNWP procedure;
    ULONG style;
    ULONG dataBytes;
};

// State the layer keeps for its own window classes (frame, menu, scroll
// bar); each class derives its record from this.
class ClassData {
public:
    virtual ~ClassData() = default;
};

// One window. Every field is guarded by the window manager's lock, except
// the surface (its own lock) and the class data (whose class guards it).
struct Window {
    HWND handle = NULLHANDLE;
    std::shared_ptr<const WindowClass> windowClass;
    PFNWP procedure = nullptr;
    std::shared_ptr<MessageQueue> queue;
    TID thread = 0;

    HWND parent = NULLHANDLE;
    HWND owner = NULLHANDLE;
    std::vector<HWND> children; // bottom of the z-order first
    USHORT id = 0;
    ULONG style = 0;
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    std::string text;
    std::vector<uintptr_t> words;

    bool hasInvalid = false;
    RECTL invalid{};
    // Another thread's invalidation (a resize) that comes while the owner
    // paints may miss that paint: the window stays invalid after it.
    uint64_t othersInvalidations = 0;
    uint64_t othersInvalidationsSeen = 0;

    void beginPaint() { othersInvalidationsSeen = othersInvalidations; }
    void endPaint()
    {
        if (othersInvalidations == othersInvalidationsSeen)
            hasInvalid = false;
    }

    std::shared_ptr<Surface> surface;
    std::shared_ptr<ClassData> classData;
    bool destroyed = false;

    bool isVisible() const { return style & WS_VISIBLE; }
};

template <class T>
std::shared_ptr<T> classDataOf(const Window& window)
{
    return std::dynamic_pointer_cast<T>(window.classData);
}
