/*
 * Walks mask and text side by side in one loop without recursion, noting the position to report as
 * characters match.
 */
#include "filelists/MaskFind.h"

const char* maskFind(const char* mask, const char* text, MaskMode mode)
{
    const char* retryMask = nullptr;
    const char* retryText = nullptr;
    const char* found = nullptr;
    while (*text) {
        if (*mask == '*') {
            retryMask = ++mask;
            retryText = text;
            continue;
        }
        if (*mask && (*mask == '?' || *mask == *text)) {
            if (mode == MaskMode::Last || !found)
                found = text;
            ++mask;
            ++text;
            continue;
        }
        if (!retryMask)
            return nullptr;
        if (!*mask)
            return found;
        // Each retry lets the '*' take one more character and starts the rest of the mask again.
        text = ++retryText;
        mask = retryMask;
        if (mode == MaskMode::First)
            found = nullptr;
    }
    // At the end of the text one '*' may remain, as it also matches nothing.
    bool maskDone = !*mask || (mask[0] == '*' && !mask[1]);
    return maskDone ? found : nullptr;
}
