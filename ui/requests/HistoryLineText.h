#pragma once

#include "requests/RequestHistory.h"

#include <ctime>
#include <string>

// The texts of the history window (code page 437).

// "geschrieben", "abgeholt", "angekommen", "nicht angekommen".
const char* historyStateText(RequestRecord::State state);

// A local time as "05.01.27 14:05"; empty for none.
std::string historyTimeText(std::time_t time);

// A record's row: state, node, file name, size and the time written in
// columns, then for an arrived file the time it arrived and its path; at
// most 255 characters.
std::string historyLineText(const RequestRecord& record);

// The status line for the record under the cursor: where its request
// waits, or where its file arrived.
std::string historyDetailText(const RequestRecord& record);
