/*
 * Turns a history record into the German texts shown for it: a row of padded columns and a longer
 * status sentence. Both choose their content by the record's state, because only an arrived file
 * has an arrival path and size to show. The functions keep no state of their own and build on the
 * column and size helpers of the request window.
 */
#include "ui/requests/HistoryLineText.h"

#include "ui/requests/RequestLineText.h"

namespace {

constexpr size_t lineCapacity = 255;

// The widths include the separating blank: "nicht angekommen" has 16 characters and a time such as
// "05.01.27 14:05" has 14.
constexpr size_t stateWidth = 17, nodeWidth = 15, nameWidth = 15, sizeWidth = 11, timeWidth = 15;

} // namespace

const char* historyStateText(RequestRecord::State state)
{
    switch (state) {
    case RequestRecord::State::Written: return "geschrieben";
    case RequestRecord::State::PickedUp: return "abgeholt";
    case RequestRecord::State::Arrived: return "angekommen";
    case RequestRecord::State::NotArrived: return "nicht angekommen";
    }
    // Reached only by a value outside the enumeration, since each state returns above.
    return "";
}

std::string historyTimeText(std::time_t time)
{
    if (time <= 0)
        return "";
    std::tm parts{};
    // localtime_r fills the caller's own structure, so threads formatting times do not overwrite
    // each other's result.
    localtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%y %H:%M", &parts);
    return text;
}

std::string historyLineText(const RequestRecord& record)
{
    std::string line;
    appendListColumn(line, historyStateText(record.state), stateWidth);
    appendListColumn(line, record.node.c_str(), nodeWidth);
    appendListColumn(line, record.fileName.c_str(), nameWidth);
    appendListColumn(line, requestSizeText(record.size).c_str(), sizeWidth);
    // Only an arrived record needs the written time padded, because more follows it; in other rows
    // it is the last text.
    if (record.state == RequestRecord::State::Arrived) {
        appendListColumn(line, historyTimeText(record.written).c_str(), timeWidth);
        appendListColumn(line, historyTimeText(record.changed).c_str(), timeWidth);
        line += record.arrivedPath;
    } else {
        line += historyTimeText(record.written);
    }
    // The path stands last, so an overlong row loses the end of the path and keeps its columns.
    if (line.size() > lineCapacity)
        line.resize(lineCapacity);
    return line;
}

// For an arrived file the size is arrivedSize, whereas the row shows the record's size field.
std::string historyDetailText(const RequestRecord& record)
{
    switch (record.state) {
    case RequestRecord::State::Written: return "Wartet in " + record.requestFile;
    case RequestRecord::State::PickedUp: return "Vom Mailer abgeholt aus " + record.requestFile;
    case RequestRecord::State::Arrived:
        return "Angekommen: " + record.arrivedPath + " (" + requestSizeText(record.arrivedSize) + ")";
    case RequestRecord::State::NotArrived: return "Nicht angekommen; EINF fordert die Datei erneut an.";
    }
    return "";
}
