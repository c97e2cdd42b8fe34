/*
 * Hands tones from 37 to 32767 to the installed sink under sinkLock, held during the call, so a
 * sink must not beep or replace itself.
 */
#include "platform/dos/Beep.h"

#include <mutex>
#include <utility>

namespace {

std::mutex sinkLock;
BeepSink beepSink;

} // namespace

APIRET DosBeep(ULONG frequency, ULONG milliseconds)
{
    if (frequency < 37 || frequency > 32767)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> hold(sinkLock);
    if (beepSink)
        beepSink(frequency, milliseconds);
    return NO_ERROR;
}

void setBeepSink(BeepSink sink)
{
    std::lock_guard<std::mutex> hold(sinkLock);
    beepSink = std::move(sink);
}
