#include "requests/RequestWatch.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file counts once it is whole: written and closed, or renamed into the
// inbound (binkd's way); at its creation it is still empty.
constexpr uint32_t inboundEvents = IN_MOVED_TO | IN_CLOSE_WRITE;
constexpr uint32_t fileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_MODIFY | IN_CREATE;
// With events, the clock still wakes the watch now and then: a directory
// made after the start (an inbound, a zone's outbound) is found then.
constexpr int eventWatchSeconds = 600;

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string withoutSeparator(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool statFile(const std::string& path, const std::string& name, ArrivedFile& file)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    file = {path, name, uint64_t(status.st_size), status.st_ctime};
    return true;
}

bool answersAny(const std::vector<RequestRecord>& open, const std::string& name)
{
    return std::any_of(open.begin(), open.end(),
                       [&](const RequestRecord& record) { return answersRequest(record.fileName, name); });
}

} // namespace

RequestWatch::RequestWatch(RequestHistory history, TrackingSettings settings, std::function<void()> changed)
    : history(std::move(history)), settings(std::move(settings)), changed(std::move(changed))
{
    for (std::string& inbound : this->settings.inbounds)
        inbound = withoutSeparator(inbound);
}

RequestWatch::~RequestWatch()
{
    stop();
}

void RequestWatch::start()
{
    if (thread.joinable() || !history.enabled())
        return;
    stopping = false;
    wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    events = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    thread = std::thread([this] { run(); });
}

void RequestWatch::stop()
{
    if (!thread.joinable())
        return;
    stopping = true;
    poke();
    thread.join();
    for (int* handle : {&events, &wakeUp})
        if (*handle >= 0) {
            close(*handle);
            *handle = -1;
        }
    watched.clear();
}

void RequestWatch::poke()
{
    const uint64_t one = 1;
    if (wakeUp >= 0 && write(wakeUp, &one, sizeof one) < 0 && errno != EAGAIN)
        return;
}

void RequestWatch::watchDirectory(const std::string& directory, uint32_t mask)
{
    if (events < 0 || directory.empty() || watched.count(directory))
        return;
    if (inotify_add_watch(events, directory.c_str(), mask | IN_ONLYDIR) >= 0)
        watched.insert(directory);
}

void RequestWatch::run()
{
    const uint32_t historyEvents = IN_CLOSE_WRITE | IN_MOVED_TO;
    Wake wake;
    wake.everything = true;
    while (!stopping) {
        for (const std::string& inbound : settings.inbounds)
            watchDirectory(inbound, inboundEvents);
        watchDirectory(directoryOf(history.path()), historyEvents);
        if (!settings.mailerLog.empty())
            watchDirectory(directoryOf(settings.mailerLog), fileEvents);
        check(wake);
        wake = waitForChange(timeout);
    }
}

// Blocks until something of interest happened or the time is up; the names
// of the files that came into an inbound are handed on.
RequestWatch::Wake RequestWatch::waitForChange(int timeoutMilliseconds)
{
    Wake wake;
    pollfd handles[2] = {{wakeUp, POLLIN, 0}, {events, POLLIN, 0}};
    const int ready = poll(handles, events >= 0 ? 2 : 1, timeoutMilliseconds);
    if (ready <= 0) {
        // The clock: without events everything is looked at again.
        wake.everything = events < 0;
        return wake;
    }
    uint64_t count;
    if (handles[0].revents && read(wakeUp, &count, sizeof count) < 0 && errno != EAGAIN)
        wake.everything = true;
    if (events < 0 || !handles[1].revents)
        return wake;
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t length;
    while ((length = read(events, buffer, sizeof buffer)) > 0) {
        for (char* place = buffer; place < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(place);
            place += sizeof(inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW)
                wake.everything = true;
            if (!event->len || !(event->mask & inboundEvents))
                continue;
            // Which inbound: the watch descriptors are few, so their paths
            // are looked up by trying each.
            for (const std::string& inbound : settings.inbounds) {
                ArrivedFile file;
                if (statFile(inbound + "/" + event->name, event->name, file) && file.since > 0) {
                    wake.newFiles.push_back(file);
                    break;
                }
            }
        }
    }
    return wake;
}

std::size_t RequestWatch::signatureOf(const std::vector<RequestRecord>& records)
{
    std::size_t signature = records.size();
    for (const RequestRecord& record : records)
        signature = signature * 31 + (std::hash<std::string>()(record.id) ^ std::size_t(record.state));
    return signature;
}

void RequestWatch::check(const Wake& wake)
{
    const bool logGrew = readLog();
    const std::time_t now = std::time(nullptr);
    std::vector<RequestRecord> kept;
    bool moved = false;
    history.update([&](std::vector<RequestRecord>& records) {
        std::vector<RequestRecord> open;
        for (const RequestRecord& record : records)
            if (record.isOpen())
                open.push_back(record);
        // Watched before their request files are read: a file the mailer
        // takes after the read is told by an event, not at the next clock.
        for (const RequestRecord& record : records)
            if (record.state == RequestRecord::State::Written)
                watchDirectory(directoryOf(record.requestFile), fileEvents);
        std::vector<ArrivedFile> files = filesFor(open, wake, logGrew);
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [&](const ArrivedFile& file) {
                                       return std::none_of(open.begin(), open.end(), [&](const RequestRecord& record) {
                                           return confirmedByLog(record, file);
                                       });
                                   }),
                    files.end());
        moved = advanceRecords(records, files, settings, now);
        kept = records;
        return moved;
    });
    timeout = nextTimeout(kept, now);
    // Another writer's records (a request just written, one taken out)
    // are news too, to a window that shows the history.
    const std::size_t seen = signatureOf(kept);
    if ((moved || seen != lastSignature) && changed)
        changed();
    lastSignature = seen;
    ++checks;
}

// A file the log names may have come before the log line was read.
std::vector<ArrivedFile> RequestWatch::filesFor(const std::vector<RequestRecord>& open, const Wake& wake,
    bool logGrew) const
{
    if (open.empty())
        return {};
    if (wake.everything || logGrew)
        return scanInbounds(open);
    return wake.newFiles;
}

// Only the names that answer an open request are looked at closer.
std::vector<ArrivedFile> RequestWatch::scanInbounds(const std::vector<RequestRecord>& open) const
{
    std::vector<ArrivedFile> files;
    for (const std::string& inbound : settings.inbounds) {
        DIR* directory = opendir(inbound.c_str());
        if (!directory)
            continue;
        while (const dirent* entry = readdir(directory)) {
            ArrivedFile file;
            if (entry->d_name[0] != '.' && answersAny(open, entry->d_name) &&
                statFile(inbound + "/" + entry->d_name, entry->d_name, file))
                files.push_back(file);
        }
        closedir(directory);
    }
    return files;
}

// The new lines of the mailer's log; a log that got shorter was begun anew.
bool RequestWatch::readLog()
{
    if (settings.mailerLog.empty())
        return false;
    std::FILE* log = std::fopen(settings.mailerLog.c_str(), "rb");
    if (!log)
        return false;
    const size_t before = received.size();
    std::fseek(log, 0, SEEK_END);
    if (std::ftell(log) < logOffset)
        logOffset = 0;
    std::fseek(log, logOffset, SEEK_SET);
    const std::time_t now = std::time(nullptr);
    char line[1024];
    while (std::fgets(line, sizeof line, log)) {
        std::string text(line);
        if (text.empty() || text.back() != '\n')
            break;
        logOffset += long(text.size());
        std::string name;
        std::time_t when;
        if (parseReceivedLine(text, now, name, when))
            received.emplace_back(name, when);
    }
    std::fclose(log);
    return received.size() > before;
}

// Without a log every file that answers counts; with one, only a file the
// log says was received after the request was written.
bool RequestWatch::confirmedByLog(const RequestRecord& record, const ArrivedFile& file) const
{
    if (!answersRequest(record.fileName, file.name) || file.since < record.written)
        return false;
    if (settings.mailerLog.empty())
        return true;
    return std::any_of(received.begin(), received.end(), [&](const auto& line) {
        return line.second + 1 >= record.written && answersRequest(record.fileName, line.first) &&
               answersRequest(line.first, file.name);
    });
}

// Until the first open request runs out of days, or the next look round.
int RequestWatch::nextTimeout(const std::vector<RequestRecord>& records, std::time_t now) const
{
    std::time_t wait = events >= 0 ? eventWatchSeconds : pollSeconds;
    for (const RequestRecord& record : records)
        if (record.isOpen())
            wait = std::min(wait, std::max<std::time_t>(record.written + settings.notArrivedAfter() - now, 0) + 1);
    return int(std::min<std::time_t>(wait, INT_MAX / 1000) * 1000);
}
