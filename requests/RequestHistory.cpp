/*
 * Stores request records in a text file, one tab-separated line each below a header line. A new
 * record is appended under a lock; an update reads the records, lets a callback change them and
 * puts a whole new file in the old one's place. formatLine and parseLine have to mirror each
 * other: escaping keeps tabs and line ends out of the fields, and the number of fields tells the
 * two known layouts apart. Lines that do not parse, the header among them, are skipped on reading.
 */
#include "requests/RequestHistory.h"

#include "base/PathHelpers.h"
#include "platform/dos/FileCommit.h"
#include "platform/dos/FileLock.h"
#include "platform/dos/FileReplacement.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>

namespace {

constexpr char header[] = "# zarvo2 request history: id, state, written, node, file, size, list, style, request file, "
                          "message file, changed, arrived path, arrived size, description, line offset, list size "
                          "(tab-separated)\n";
// A line of the first history had no list line after the description.
constexpr size_t fieldCount = 16, fieldCountWithoutLine = 14;
constexpr int lockAttempts = 100;

std::atomic<unsigned> lastId{0};

// Indexed by the value of State in both directions, so the order must follow that enumeration. The
// words stand in existing files: after a change to one, the lines that hold it no longer parse.
const char* const stateNames[] = {"written", "picked-up", "arrived", "not-arrived"};

// The backslash is escaped as well, so that a path such as C:\temp is written as C:\\temp and does
// not come back with a tab in it.
std::string escaped(const std::string& text)
{
    std::string result;
    for (char c : text)
        switch (c) {
        case '\\': result += "\\\\"; break;
        case '\t': result += "\\t"; break;
        case '\r': result += "\\r"; break;
        case '\n': result += "\\n"; break;
        default: result += c;
        }
    return result;
}

std::string unescaped(const std::string& text)
{
    std::string result;
    for (size_t index = 0; index < text.size(); ++index) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[index] != '\\' || index + 1 == text.size()) {
            result += text[index];
            continue;
        }
        const char next = text[++index];
        // Any other character after a backslash stands for itself, which also makes one backslash
        // out of two.
        result += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return result;
}

// Gives 0 for an empty field and -1 for a text that does not match to its end; parseLine depends
// on the difference.
std::time_t parseTime(const std::string& text)
{
    if (text.empty())
        return 0;
    std::tm parts{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S%z", &parts);
    if (!end || *end)
        return -1;
    // timegm reads the fields as UTC; the offset strptime kept sets it right.
    const long offset = parts.tm_gmtoff;
    // For 12:00:00+0100 the fields give 12:00 UTC, and taking off 3600 seconds gives 11:00 UTC.
    // The offset is saved beforehand because timegm may rewrite `parts`.
    return timegm(&parts) - offset;
}

bool parseState(const std::string& text, RequestRecord::State& state)
{
    for (size_t index = 0; index < std::size(stateNames); ++index)
        if (text == stateNames[index]) {
            state = RequestRecord::State(index);
            return true;
        }
    return false;
}

// Empty fields are kept, also the one after a last tab, so positions and the field count hold for
// lines with empty columns.
std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

std::vector<RequestRecord> readRecords(std::FILE* file)
{
    std::vector<RequestRecord> records;
    std::string line;
    // A record counts only once its line feed is read; an unfinished last line is left out.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        RequestRecord record;
        if (RequestHistory::parseLine(line, record))
            records.push_back(std::move(record));
        line.clear();
    }
    return records;
}

bool writeAll(std::FILE* file, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

} // namespace

std::string RequestHistory::pathFor(const char* configPath)
{
    return withExtensionReplaced(configPath ? configPath : "", ".history");
}

const char* RequestHistory::stateName(RequestRecord::State state)
{
    return stateNames[size_t(state)];
}

std::string RequestHistory::formatTime(std::time_t time)
{
    // An unset time becomes an empty field, which parseTime reads back as 0.
    if (time <= 0)
        return "";
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &parts);
    return text;
}

std::string RequestHistory::newId(std::time_t now)
{
    // Gives for example 1000-42-1: the process id separates programs that make an id in the same
    // second, the counter the ids made within one program.
    return std::to_string(now) + "-" + std::to_string(getpid()) + "-" + std::to_string(++lastId);
}

std::string RequestHistory::formatLine(const RequestRecord& record)
{
    std::ostringstream line;
    // parseLine reads these fields by position, so a change of order or number here needs the same
    // change there, in the header text and in fieldCount.
    line << escaped(record.id) << '\t' << stateName(record.state) << '\t' << formatTime(record.written) << '\t'
         << escaped(record.node) << '\t' << escaped(record.fileName) << '\t' << record.size << '\t'
         << escaped(record.listFile) << '\t' << escaped(record.style) << '\t' << escaped(record.requestFile) << '\t'
         << escaped(record.messageFile) << '\t' << formatTime(record.changed) << '\t' << escaped(record.arrivedPath)
         << '\t' << (record.state == RequestRecord::State::Arrived ? std::to_string(record.arrivedSize) : "") << '\t'
         << escaped(record.description) << '\t';
    // Without a list file both columns are empty but their tab is still written, so the line
    // splits into 16 fields all the same.
    if (!record.listFile.empty())
        line << record.listOffset << '\t' << record.listSize;
    else
        line << '\t';
    return line.str();
}

bool RequestHistory::parseLine(const std::string& line, RequestRecord& record)
{
    if (line.empty() || line[0] == '#')
        return false;
    const std::vector<std::string> fields = split(line);
    // From here on a refused line may leave `record` partly filled, so its contents count only
    // when the result is true.
    if ((fields.size() != fieldCount && fields.size() != fieldCountWithoutLine) || fields[0].empty() ||
        !parseState(fields[1], record.state))
        return false;
    record.id = unescaped(fields[0]);
    record.written = parseTime(fields[2]);
    record.node = unescaped(fields[3]);
    record.fileName = unescaped(fields[4]);
    record.size = uint32_t(std::strtoul(fields[5].c_str(), nullptr, 10));
    record.listFile = unescaped(fields[6]);
    record.style = unescaped(fields[7]);
    record.requestFile = unescaped(fields[8]);
    record.messageFile = unescaped(fields[9]);
    record.changed = parseTime(fields[10]);
    record.arrivedPath = unescaped(fields[11]);
    record.arrivedSize = std::strtoull(fields[12].c_str(), nullptr, 10);
    record.description = unescaped(fields[13]);
    // The last two fields exist only in the longer layout; otherwise offset and size keep the
    // values the record came with.
    if (fields.size() == fieldCount && !record.listFile.empty()) {
        record.listOffset = uint32_t(std::strtoul(fields[14].c_str(), nullptr, 10));
        record.listSize = std::strtoull(fields[15].c_str(), nullptr, 10);
    }
    // The written time must be present and valid, while the changed time may be empty (0); only a
    // malformed one (-1) refuses the line.
    return record.written > 0 && record.changed >= 0 && !record.fileName.empty();
}

bool RequestHistory::record(RequestRecord record) const
{
    if (!enabled())
        return false;
    bool created = false;
    // Each try fails only when the file was replaced while its lock was
    // awaited, which a rewrite does, and then the next finds the new file.
    std::FILE* file = nullptr;
    for (int attempt = 0; !file && attempt < lockAttempts; ++attempt)
        file = openLockedForUpdate(historyPath.c_str(), created);
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_END);
    // The first record brings the header with it, in the same write.
    const bool empty = std::ftell(file) == 0;
    const std::string text = (empty ? std::string(header) : "") + formatLine(record) + "\n";
    // One write, so that a reader never meets half a line.
    std::setvbuf(file, nullptr, _IOFBF, text.size());
    const bool written = writeAll(file, text) && commitFile(file);
    // The close stands first so that it also happens after a failed write.
    return std::fclose(file) == 0 && written;
}

std::vector<RequestRecord> RequestHistory::load() const
{
    bool missing = false;
    std::FILE* file = enabled() ? openLockedForReading(historyPath.c_str(), missing) : nullptr;
    // A history that is not enabled, missing or could not be opened looks the same to the caller
    // as an empty one.
    if (!file)
        return {};
    std::vector<RequestRecord> records = readRecords(file);
    std::fclose(file);
    return records;
}

bool RequestHistory::update(const std::function<bool(std::vector<RequestRecord>&)>& change) const
{
    bool missing = false;
    std::FILE* file = enabled() ? openLockedForReading(historyPath.c_str(), missing) : nullptr;
    // A missing file holds nothing to change and counts as success without `change` being called;
    // a history that is not enabled is a failure.
    if (!file)
        return missing;
    std::vector<RequestRecord> records = readRecords(file);
    bool kept = true;
    // `change` tells whether the records are to be written back; on false the file stays untouched
    // and the result is still true.
    if (change(records)) {
        // Replaced while the lock on the old file is held: a writer that
        // waits for it finds the new file and appends there.
        FileReplacement replacement;
        std::FILE* replaced = replacement.begin(historyPath.c_str());
        // The new file is built from the parsed records alone: lines that parseLine refused do not
        // carry over, and lines of 14 fields come out with 16.
        std::string text = header;
        for (const RequestRecord& record : records)
            text += formatLine(record) + "\n";
        kept = replaced && writeAll(replaced, text) && replacement.commit();
    }
    std::fclose(file);
    return kept;
}
