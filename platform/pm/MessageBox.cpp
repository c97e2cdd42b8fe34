/*
 * Asks the user a question in a modal box and records each call with its answer. WinMessageBox
 * fills a record, gets the answer from the cautious default, an installed responder or a real
 * dialog, and stores the record last. For a dialog, the record is turned into a template, and the
 * dialog procedure maps Escape and closing to the cautious answer. One recorder serves asking,
 * installing the responder and reading or clearing the records.
 */
#include "platform/pm/MessageBox.h"

#include "platform/pm/CellGeometry.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Dialog.h"
#include "platform/pm/DialogFrame.h"
#include "platform/pm/DialogRecorder.h"
#include "platform/pm/DialogTemplate.h"
#include "platform/pm/Win.h"
#include "platform/pm/WindowManager.h"
#include "platform/screen/CodePage.h"

#include <algorithm>

namespace {

DialogRecorder<MessageBoxResponder, MessageBoxRecord>& recorder()
{
    static DialogRecorder<MessageBoxResponder, MessageBoxRecord> boxes;
    return boxes;
}

// The mask keeps the button group alone: 0x4014 (MB_MOVEABLE, MB_ICONQUESTION, MB_YESNO) gives 4,
// so MBID_NO.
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

struct ButtonLabel {
    ULONG id;
    const char* text;
};

// Must change together with cautiousAnswer: an unknown group gets a lone OK here and MBID_OK
// there, so the cautious answer is a button the box has.
std::vector<ButtonLabel> buttonsOf(ULONG style)
{
    switch (style & 0x000F) {
    case MB_OKCANCEL:
        return {{MBID_OK, "OK"}, {MBID_CANCEL, "Abbrechen"}};
    case MB_YESNO:
        return {{MBID_YES, "~Ja"}, {MBID_NO, "~Nein"}};
    default:
        return {{MBID_OK, "OK"}};
    }
}

const char* iconOf(ULONG style)
{
    switch (style & 0x00F0) {
    case MB_ICONHAND: return "!";
    case MB_ICONQUESTION: return "?";
    default: return "i";
    }
}

// The lines of the text, broken at "\n" and between words so that none is
// wider than `width`.
std::vector<std::string> wrap(const std::string& text, size_t width)
{
    // An empty text still gives one empty line, and a trailing "\n" adds one, since the loop also
    // runs with start equal to the size.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        while (line.size() > width) {
            // The space may stand at index width, as it is dropped: at width 4, "aaaa bbb" becomes
            // "aaaa" and "bbb". Without a space, or with one only at index 0, the line is split
            // hard at width, so each round removes something.
            size_t cut = line.rfind(' ', width);
            cut = cut == std::string::npos || cut == 0 ? width : cut;
            lines.push_back(line.substr(0, cut));
            line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

DialogTemplate messageBoxLayout(const MessageBoxRecord& box)
{
    using namespace CellGeometry;
    LONG screenColumns = std::max<LONG>(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / cellWidth, 30);
    // The floor of 30 columns keeps this width between 18 and 70. Wrapping counts code page 437
    // bytes, one per cell, so it must come before the conversion to UTF-8.
    std::vector<std::string> lines = wrap(box.text, size_t(std::min<LONG>(screenColumns - 12, 70)));
    std::vector<ButtonLabel> buttons = buttonsOf(box.style);
    LONG textWidth = 0;
    for (const std::string& line : lines)
        textWidth = std::max(textWidth, LONG(line.size()));
    LONG buttonWidth = 12, gap = 2;
    LONG buttonsWidth = LONG(buttons.size()) * (buttonWidth + gap) - gap;
    // Two buttons take 2 * 14 - 2 = 26 cells. With a 10 character text and no caption the box gets
    // max(17, 30, 12) = 30 columns, and the buttons start at columns 2 and 16.
    LONG columns = std::max({textWidth + 7, buttonsWidth + 4, LONG(box.caption.size()) + 12});
    LONG rows = LONG(lines.size()) + 4;

    DialogTemplate layout{codePageToUtf8(437, box.caption), columns, rows, {}};
    layout.controls.push_back({WC_STATIC, 0xFFFF, iconOf(box.style), 1, 1, 3, 1, WS_VISIBLE | SS_ICON, 0});
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += codePageToUtf8(437, line);
    }
    layout.controls.push_back(staticText(0xFFFF, text, 5, 1, columns - 6));
    layout.controls.back().rows = LONG(lines.size());
    // The buttons are one group: the arrows move between them.
    LONG column = (columns - buttonsWidth) / 2;
    for (size_t i = 0; i < buttons.size(); ++i, column += buttonWidth + gap) {
        layout.controls.push_back(pushButton(USHORT(buttons[i].id), buttons[i].text, column, rows - 2, buttonWidth, i == 0));
        if (i > 0)
            layout.controls.back().style &= ~WS_GROUP;
    }
    return layout;
}

MRESULT messageBoxProcedure(HWND box, ULONG message, MPARAM mp1, MPARAM mp2)
{
    if (message == WM_INITDLG) {
        // mp2 carries the style value itself in pointer form, not an address; it must never be
        // dereferenced.
        WinSetWindowPtr(box, QWL_USER, PVOIDFROMMP(mp2));
        return FALSE;
    }
    if (message == WM_COMMAND) {
        auto style = ULONG(reinterpret_cast<uintptr_t>(WinQueryWindowPtr(box, QWL_USER)));
        ULONG answer = SHORT1FROMMP(mp1);
        // Escape and closing change nothing, whatever buttons the box has.
        if (answer == DID_CANCEL)
            answer = cautiousAnswer(style);
        WinDismissDlg(box, answer);
        return 0;
    }
    return WinDefDlgProc(box, message, mp1, mp2);
}

ULONG showMessageBox(const MessageBoxRecord& box)
{
    void* style = reinterpret_cast<void*>(uintptr_t(box.style));
    ULONG answer = runDialogTemplate(box.parent, box.owner, messageBoxProcedure, messageBoxLayout(box),
                                     USHORT(box.windowId), style);
    // A box that could not be shown, or ended without a button, changed nothing.
    std::vector<ButtonLabel> buttons = buttonsOf(box.style);
    bool isButton = std::any_of(buttons.begin(), buttons.end(), [answer](const ButtonLabel& b) { return b.id == answer; });
    return isButton ? answer : cautiousAnswer(box.style);
}

} // namespace

ULONG WinMessageBox(HWND parent, HWND owner, const char* text, const char* caption, ULONG windowId, ULONG style)
{
    // The record copies the strings, so it outlives the caller's buffers; null counts as empty.
    MessageBoxRecord box{parent, owner, caption ? caption : "", text ? text : "", windowId, style, 0};
    MessageBoxResponder responder = recorder().responder();
    // Nobody answers after the process was told to end, nor another thread
    // than the one the ending program still asks. The responder runs
    // unlocked: it may itself look at the record. A thread without a queue
    // cannot show a box, nor can a program without a screen.
    if (nobodyAnswersThisThread())
        box.answer = cautiousAnswer(style);
    else if (responder)
        box.answer = responder(box);
    else if (currentDesktop() && pmThread().queue)
        box.answer = showMessageBox(box);
    else
        box.answer = cautiousAnswer(style);
    // Added once the answer is known, so a box raised and answered meanwhile is recorded first.
    // Boxes that were never shown are recorded too.
    recorder().add(box);
    return box.answer;
}

void setMessageBoxResponder(MessageBoxResponder responder)
{
    recorder().setResponder(std::move(responder));
}

std::vector<MessageBoxRecord> recordedMessageBoxes()
{
    return recorder().records();
}

void clearRecordedMessageBoxes()
{
    recorder().clear();
}
