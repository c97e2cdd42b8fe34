/*
 * Follows written file requests until they are answered or run out of time. RequestWatch feeds it:
 * log lines go through parseReceivedLine, names found in the inbounds through answersRequest, and
 * the files that remain go to advanceRecords, which sets each open record's state. The functions
 * keep no state between calls; the records and the current time are passed in. TrackingSettings
 * reads and writes the text file that supplies the day limit and the log's path.
 */
#include "requests/RequestTracking.h"

#include "base/PathHelpers.h"
#include "platform/dos/FileReplacement.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fnmatch.h>
#include <fstream>
#include <sstream>

namespace {

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool sameName(const std::string& requested, const std::string& arrived)
{
    // Only a request with * or ? goes to fnmatch, so a plain name containing [ is compared
    // literally. FNM_PERIOD keeps a leading wildcard from matching a name that begins with a dot.
    if (requested.find_first_of("*?") != std::string::npos)
        return fnmatch(lowerCase(requested).c_str(), lowerCase(arrived).c_str(), FNM_PERIOD) == 0;
    return lowerCase(requested) == lowerCase(arrived);
}

// NAME.1, NAME.22: the name with a number after it.
bool numberedCopy(const std::string& requested, const std::string& arrived)
{
    const size_t dot = arrived.rfind('.');
    if (dot == std::string::npos || dot + 1 == arrived.size() ||
        arrived.find_first_not_of("0123456789", dot + 1) != std::string::npos)
        return false;
    return sameName(requested, arrived.substr(0, dot));
}

// FILE.ZIP as FILE.ZI0: the last character of the extension changed.
bool changedLastCharacter(const std::string& requested, const std::string& arrived)
{
    const size_t dot = arrived.rfind('.');
    // At least one character must follow the dot, and both names must be equally long. For
    // FILE.ZIP and FILE.ZI0 the dot is at 4 in both and the first 7 characters are compared.
    if (dot == std::string::npos || dot + 2 > arrived.size() || arrived.size() != requested.size())
        return false;
    const std::string request = lowerCase(requested);
    return request.rfind('.') == dot && request.compare(0, request.size() - 1, lowerCase(arrived), 0,
                                                        arrived.size() - 1) == 0 &&
           request.find_first_of("*?") == std::string::npos;
}

std::time_t daySecondsOfEnvironment()
{
    const char* value = std::getenv("ZARVO2_DAY_SECONDS");
    // Text that is no number gives 0 and so, like a negative value, falls back to 86400.
    const long seconds = value ? std::atol(value) : 0;
    return seconds > 0 ? std::time_t(seconds) : 86400;
}

} // namespace

std::string TrackingSettings::pathFor(const char* configPath)
{
    return withExtensionReplaced(configPath ? configPath : "", ".tracking");
}

bool TrackingSettings::read(const std::string& path)
{
    // Set before the file is opened, so it holds without a file too; a missing file yields no
    // lines and counts as good.
    daySeconds = daySecondsOfEnvironment();
    std::ifstream file(path);
    bool good = true;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string word, value;
        if (!(words >> word) || word[0] == '#')
            continue;
        // The value is the whole rest of the line, so a log path may contain blanks.
        std::getline(words >> std::ws, value);
        if (word == "arrival-days" && !value.empty() && value.size() <= 5 &&
            value.find_first_not_of("0123456789") == std::string::npos)
            arrivalDays = uint32_t(std::atol(value.c_str()));
        else if (word == "mailer-log" && !value.empty())
            mailerLog = value;
        else
            good = false;
    }
    return good;
}

bool TrackingSettings::write(const std::string& path) const
{
    std::string text = "# zarvo2: how written requests are followed\narrival-days " + std::to_string(arrivalDays) + "\n";
    if (!mailerLog.empty())
        text += "mailer-log " + mailerLog + "\n";
    FileReplacement replacement;
    std::FILE* file = replacement.begin(path.c_str());
    // The commit comes last and is reached only when every byte was accepted.
    return file && std::fwrite(text.data(), 1, text.size(), file) == text.size() && replacement.commit();
}

bool answersRequest(const std::string& requested, const std::string& arrived)
{
    return sameName(requested, arrived) || numberedCopy(requested, arrived) ||
           changedLastCharacter(requested, arrived);
}

bool requestFileHolds(const std::string& requestFile, const std::string& name)
{
    std::ifstream file(requestFile);
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && lowerCase(first) == lowerCase(name))
            return true;
    }
    return false;
}

bool parseReceivedLine(const std::string& line, std::time_t now, std::string& name, std::time_t& when)
{
    const size_t mark = line.find(" rcvd: ");
    if (mark == std::string::npos || line.size() < 2)
        return false;
    const size_t start = mark + 7;
    const size_t end = line.find(" (", start);
    name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The log line carries no year, so the current local one is kept aside and put back after
    // parsing.
    std::tm parts{};
    localtime_r(&now, &parts);
    const int year = parts.tm_year;
    if (!strptime(line.c_str() + 2, "%d %b %H:%M:%S", &parts) || name.empty())
        return false;
    parts.tm_year = year;
    // With -1, mktime works out itself whether daylight saving applies on that date.
    parts.tm_isdst = -1;
    when = std::mktime(&parts);
    // A day of slack tolerates clocks that differ slightly. Read on 2 January, a line of 30
    // December lands almost a year ahead and is moved to the previous year.
    if (when > now + 86400) {
        parts.tm_year = year - 1;
        parts.tm_isdst = -1;
        when = std::mktime(&parts);
    }
    return true;
}

bool advanceRecords(std::vector<RequestRecord>& records, const std::vector<ArrivedFile>& files,
    const TrackingSettings& settings, std::time_t now)
{
    bool changed = false;
    for (RequestRecord& record : records) {
        if (!record.isOpen())
            continue;
        const RequestRecord::State before = record.state;
        for (const ArrivedFile& file : files)
            if (file.since >= record.written && answersRequest(record.fileName, file.name)) {
                record.state = RequestRecord::State::Arrived;
                record.arrivedPath = file.path;
                record.arrivedSize = file.size;
                break;
            }
        // Checked after the arrivals, so a record that has just arrived is not set back to picked
        // up.
        if (record.state == RequestRecord::State::Written && !requestFileHolds(record.requestFile, record.fileName))
            record.state = RequestRecord::State::PickedUp;
        // With 7 days of 86400 seconds the limit is 604800 seconds after writing; with 0 days it
        // is reached at once.
        if (record.isOpen() && now - record.written >= settings.notArrivedAfter())
            record.state = RequestRecord::State::NotArrived;
        if (record.state != before) {
            record.changed = now;
            changed = true;
        }
    }
    return changed;
}
