#include "platform/pm/MessageBox.h"

#include <mutex>

namespace {

struct MessageBoxState {
    std::mutex lock;
    MessageBoxResponder responder;
    std::vector<MessageBoxRecord> records;
};

MessageBoxState& state()
{
    static MessageBoxState boxes;
    return boxes;
}

ULONG cautiousAnswer(ULONG style)
{
    switch (style & 0x000F) {
    case MB_OKCANCEL:
        return MBID_CANCEL;
    case MB_YESNO:
        return MBID_NO;
    default:
        return MBID_OK;
    }
}

} // namespace

ULONG WinMessageBox(HWND parent, HWND owner, const char* text, const char* caption, ULONG windowId, ULONG style)
{
    MessageBoxRecord box{parent, owner, caption ? caption : "", text ? text : "", windowId, style, 0};
    MessageBoxResponder responder;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        responder = state().responder;
    }
    // The responder runs unlocked: it may itself look at the record.
    box.answer = responder ? responder(box) : cautiousAnswer(style);
    std::lock_guard<std::mutex> guard(state().lock);
    state().records.push_back(box);
    return box.answer;
}

void setMessageBoxResponder(MessageBoxResponder responder)
{
    std::lock_guard<std::mutex> guard(state().lock);
    state().responder = std::move(responder);
}

std::vector<MessageBoxRecord> recordedMessageBoxes()
{
    std::lock_guard<std::mutex> guard(state().lock);
    return state().records;
}

void clearRecordedMessageBoxes()
{
    std::lock_guard<std::mutex> guard(state().lock);
    state().records.clear();
}
