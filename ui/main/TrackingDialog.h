#pragma once

#include "platform/pm/PmTypes.h"

struct TrackingSettings;

// 7017 "Konfiguration - Request-Verlauf": the days after which a request
// whose file has not come counts as not arrived, and the mailer's log
// whose "rcvd" lines confirm arrivals (empty: none). A number of days out
// of range keeps the dialog open with the focus on it. OK takes them over
// into `settings`; the caller writes the tracking file.
ULONG runTrackingDialog(HWND owner, TrackingSettings& settings);
