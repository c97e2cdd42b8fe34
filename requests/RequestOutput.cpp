#include "requests/RequestOutput.h"

#include "base/PathHelpers.h"
#include "base/UserQuestions.h"
#include "config/AkaEntry.h"
#include "config/Configuration.h"
#include "config/NodeSetting.h"
#include "config/RequestName.h"
#include "config/MessageText.h"
#include "fido/DateTime.h"
#include "platform/dos/FileLock.h"
#include "platform/dos/FileSearch.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/HostPath.h"
#include "requests/BusyFlag.h"
#include "requests/RequestEntry.h"
#include "requests/RequestHistory.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <system_error>

namespace {

constexpr int32_t messageTextCapacity = 65536;
constexpr uint16_t requestMessageAttributes = StoredMessage::Private | StoredMessage::FileAttached | StoredMessage::Local;
constexpr char programIdentification[] = "ZARVO/2 PM V1.1";
// The request file was written in text mode on OS/2: its lines end in CR LF.
constexpr char requestLineEnd[] = "\r\n";
// Numbers tried after the one given when other writers took it meanwhile.
constexpr uint32_t messageNumberAttempts = 1000;

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

std::string lowerCase(const char* text)
{
    std::string lower(text);
    for (char& character : lower)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return lower;
}

bool fileExists(const std::string& path)
{
    FileInfo info;
    return queryFileInfo(path.c_str(), info);
}

// Appends to the message text, never beyond its capacity.
class TextAppender {
public:
    explicit TextAppender(MessageText& text) : text(text) { text.buffer[0] = '\0'; }
    TextAppender& operator<<(const char* part)
    {
        size_t room = size_t(text.capacity) - 1 - used;
        size_t length = std::min(std::strlen(part), room);
        std::memcpy(text.buffer + used, part, length);
        used += length;
        text.buffer[used] = '\0';
        return *this;
    }

private:
    MessageText& text;
    size_t used = 0;
};

// The letter of the configured flow file kind; a kind outside 1 to 4 (a
// damaged configuration) counts as the default, direct.
char flowFileLetter(uint16_t kind)
{
    if (kind < Configuration::CrashFlow || kind > Configuration::NormalFlow)
        kind = Configuration::DirectFlow;
    return Configuration::flowFileLetters[kind - 1];
}

// Whether one of the request file's lines, without its line end, is the
// name (letter case counting).
bool listsName(const std::string& lines, const char* name)
{
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        size_t length = end - start;
        if (length > 0 && lines[start + length - 1] == '\r')
            --length;
        if (lines.compare(start, length, name) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool readRest(std::FILE* file, std::string& text)
{
    char block[4096];
    size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0)
        text.append(block, count);
    return !std::ferror(file);
}

// A new message file, made exclusively: a number another writer took
// meanwhile (a file of that name in any case) gives way to the next one.
std::FILE* createMessageFile(const std::string& directory, uint32_t number, std::string& path)
{
    for (uint32_t attempt = 0; attempt < messageNumberAttempts; ++attempt, ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "%lu.msg", static_cast<unsigned long>(number));
        path = directory + name;
        if (fileExists(path))
            continue;
        std::FILE* file = openFile(path.c_str(), "wbx");
        if (file || errno != EEXIST)
            return file;
    }
    return nullptr;
}

// A failed write takes back what it added: a new file goes entirely, an
// existing one is cut back to its old length (which needs no room on the
// disk).
void takeBack(const std::string& path, bool created, uint64_t oldLength)
{
    if (created) {
        removeFile(path.c_str());
        return;
    }
    std::error_code ignored;
    std::filesystem::resize_file(mapPath(path), oldLength, ignored);
}

// An empty flow file, made for a request that then failed; one that has
// gained lines meanwhile stays.
void removeIfEmpty(const std::string& path)
{
    FileInfo info;
    if (queryFileInfo(path.c_str(), info) && !info.isDirectory && info.size == 0)
        removeFile(path.c_str());
}

bool createFlowFile(const std::string& path, bool& created)
{
    created = false;
    if (fileExists(path))
        return true;
    std::FILE* flow = openFile(path.c_str(), "w");
    if (!flow || std::fclose(flow) != 0)
        return false;
    created = true;
    return true;
}

// The existing outbound of the zone in `parent`: only siblings named like
// the main outbound `name` are zone outbounds, so OUTBOUND.002 serves zone 2
// and an unrelated NODELIST.002 does not. Empty when there is none.
std::string findZoneOutbound(const std::string& parent, const std::string& name, uint16_t zone)
{
    const std::string pattern = parent + name + ".*";
    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    if (DosFindFirst(pattern.c_str(), &search, FILE_DIRECTORY, &found, sizeof found, &count, FIL_STANDARD) != NO_ERROR)
        return "";
    std::string zoneDirectory;
    do {
        const char* dot = std::strchr(found.achName, '.');
        if ((found.attrFile & FILE_DIRECTORY) && dot && parseHex(dot + 1) == zone) {
            zoneDirectory = withTrailingSeparator((parent + found.achName).c_str());
            break;
        }
        count = 1;
    } while (DosFindNext(search, &found, sizeof found, &count) == NO_ERROR);
    DosFindClose(search);
    return zoneDirectory;
}

// Tried this often: a stale flag taken over can be taken by another
// program before ours is made.
constexpr int flagAttempts = 3;

std::string ageText(long long seconds)
{
    const int minutes = int(seconds / 60 % 60), hours = int(seconds / 3600 % 24);
    const long long days = seconds / 86400;
    if (days == 1)
        return formatMessage(ageOneDayText, hours);
    if (days > 1)
        return formatMessage(ageDaysText, int(std::min<long long>(days, 99999)), hours);
    return hours > 0 ? formatMessage(ageHoursText, hours, minutes) : formatMessage(ageMinutesText, minutes);
}

std::string ownerText(const FlagOwner& owner)
{
    if (owner.processId <= 0)
        return formatMessage(ownerUnknownText);
    if (!owner.processRuns)
        return formatMessage(ownerGoneText, int(owner.processId));
    return formatMessage(ownerRunningText, int(owner.processId), owner.programName.c_str());
}

Failure nodeBusy(const RequestEntry& entry)
{
    return {requestErrorTitle, nodeBusyText, orEmpty(entry.address.text),
        formatMessage(nodeBusyText, orEmpty(entry.fileName.get()), orEmpty(entry.address.text))};
}

} // namespace

uint32_t parseHex(const char* text)
{
    size_t length = std::strlen(text);
    if (length == 0 || length > 9)
        return 0;
    uint32_t value = 0;
    for (const char* digit = text; *digit; ++digit) {
        if (!std::isxdigit(static_cast<unsigned char>(*digit)))
            return 0;
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(*digit)));
        value = value * 16 + uint32_t(lower <= '9' ? lower - '0' : lower - 'a' + 10);
    }
    return value;
}

std::string RequestOutput::mainOutbound() const
{
    return withTrailingSeparator(config.outboundPath.c_str());
}

// The zone the main outbound serves, as a mailer's default zone: that of
// the first own address; 0 when it cannot be parsed.
uint16_t RequestOutput::defaultZone() const
{
    const AkaEntry* first = config.akas.first();
    if (!first)
        return 0;
    FidoAddress own(first->address.c_str());
    return own.text ? own.parse() : 0;
}

std::string RequestOutput::baseName(const FidoAddress& destination) const
{
    char name[8 + 1];
    if (config.binkleyOutbound && destination.point != 0)
        std::snprintf(name, sizeof name, "%08x", unsigned(destination.point));
    else
        std::snprintf(name, sizeof name, "%08lx",
            (static_cast<unsigned long>(destination.net) << 16) + destination.node);
    return name;
}

// A point's files lie in its node's point directory (0069002a.pnt) of the
// zone's outbound, in BinkleyTerm style.
std::string RequestOutput::pointDirectory(const std::string& zoneDirectory, const FidoAddress& destination) const
{
    FidoAddress node(destination);
    node.point = 0;
    return withTrailingSeparator((zoneDirectory + baseName(node) + ".pnt").c_str());
}

std::unique_ptr<FidoAddress> RequestOutput::chooseOwnAddress(FidoAddress& destination) const
{
    if (destination.parse() == 0 || !destination.namesNode())
        return nullptr;
    for (const AkaEntry& aka : config.akas) {
        std::unique_ptr<FidoAddress> own(new (std::nothrow) FidoAddress(aka.address.c_str()));
        if (!own || !own->text || own->parse() == 0)
            return nullptr;
        if (FidoAddress::servesNetworkOf(*own, destination))
            return own;
    }
    return nullptr;
}

std::string RequestOutput::outboundDirectory(uint16_t zone) const
{
    std::string main = mainOutbound();
    if (!config.binkleyOutbound)
        return main;
    std::string parent = main;
    parentDirectory(parent.data());
    parent.resize(std::strlen(parent.c_str()));
    const std::string name = main.substr(parent.size(), main.size() - parent.size() - 1);
    std::string zoneDirectory = findZoneOutbound(parent, name, zone);
    if (!zoneDirectory.empty())
        return zoneDirectory;
    // The mailer reads a request in the main outbound as one for its own
    // zone: another zone's must go where the mailer looks for that zone.
    const uint16_t own = defaultZone();
    if (own == 0 || zone == own)
        return main;
    char extension[8];
    std::snprintf(extension, sizeof extension, zone > 0xFFF ? ".%04x" : ".%03x", unsigned(zone));
    return withTrailingSeparator((parent + name + extension).c_str());
}

// The node is busy while a busy flag or binkd's call flag (.csy) stands.
// Ours is made first and the call flag looked for afterwards, as binkd makes
// its call flag and then looks for a busy flag, so that of the two one
// always sees the other. A stale flag may be taken over when the user says
// so; no question waits while ours is held.
bool RequestOutput::takeNodeFlags(const RequestEntry& entry, BusyFlag& flag, const std::string& base,
    Failure& failure) const
{
    const std::string busyPath = base + "." + lowerCase(config.busyFlagExtension.c_str());
    const std::string callPath = base + ".csy";
    for (int attempt = 0; attempt < flagAttempts; ++attempt) {
        const BusyFlag::Outcome outcome = flag.take(busyPath);
        if (outcome == BusyFlag::Failed) {
            failure = {requestErrorTitle, busyFlagErrorText, busyPath,
                formatMessage(busyFlagErrorText, orEmpty(entry.fileName.get()), orEmpty(entry.address.text),
                    busyPath.c_str())};
            return false;
        }
        const bool called = outcome == BusyFlag::Taken && callPath != busyPath && fileExists(callPath);
        if (outcome == BusyFlag::Taken && !called)
            return true;
        flag.release();
        const std::string& standing = called ? callPath : busyPath;
        const FlagOwner owner = inspectFlag(standing);
        if (!owner.exists)
            continue;
        if (!isStale(owner, staleFlagHours())) {
            failure = nodeBusy(entry);
            return false;
        }
        // The user answered for this flag; "no" needs no further box.
        if (!takesOver(entry, standing, owner)) {
            failure = {};
            return false;
        }
        // A flag that changed meanwhile stays; the next round looks at it.
        removeStaleFlag(standing, owner);
    }
    failure = nodeBusy(entry);
    return false;
}

uint32_t RequestOutput::staleFlagHours() const
{
    std::lock_guard<std::mutex> hold(config.nodeSettingsLock);
    return config.staleFlagHours;
}

// A stale flag is named as such, with its age and owner, and goes only when
// the user says so; once per flag and output.
bool RequestOutput::takesOver(const RequestEntry& entry, const std::string& path, const FlagOwner& owner) const
{
    const std::string key = path + "\n" + std::to_string(owner.inode) + "\n" + std::to_string(owner.modified);
    auto answered = staleAnswers.find(key);
    if (answered != staleAnswers.end())
        return answered->second;
    const std::string reason = owner.processId > 0 && !owner.processRuns
                                   ? formatMessage(processGoneText)
                                   : formatMessage(flagTooOldText, int(staleFlagHours()));
    const bool yes = questions.agrees({staleFlagTitle,
        formatMessage(staleFlagText, orEmpty(entry.fileName.get()), orEmpty(entry.address.text), path.c_str(),
            reason.c_str(), ageText(owner.ageSeconds).c_str(), ownerText(owner).c_str())});
    staleAnswers[key] = yes;
    return yes;
}

// The request line as FTS-0006 has it: the name, then the node's request
// password ("!password") and, for a node that answers update requests and
// an entry that asks only for something newer, the time ("+seconds").
// Without either it is the name alone, as ever.
std::string RequestOutput::requestLine(const RequestEntry& entry) const
{
    std::string line = orEmpty(entry.fileName.get());
    const NodeSetting setting = nodeSettingFor(config, entry.address);
    if (!setting.password.empty())
        line += std::string(" !") + setting.password;
    if (setting.updateRequests && entry.newerThan > 0)
        line += " +" + std::to_string(entry.newerThan);
    return line;
}

// Nothing half-written stays: the new line is written at once, unbuffered,
// and taken back when the write fails.
unsigned RequestOutput::addToRequestFile(const RequestEntry& entry, const std::string& path, Failure& failure) const
{
    const std::string request = requestLine(entry);
    const char* name = request.c_str();
    // Locked, so that our own writers of the node's requests take turns.
    bool created = false;
    std::FILE* file = openLockedForUpdate(path.c_str(), created);
    std::string contents;
    const bool readable = file && std::setvbuf(file, nullptr, _IONBF, 0) == 0 && readRest(file, contents);
    if (readable && listsName(contents, name)) {
        std::fclose(file);
        return RequestExisted;
    }
    // A last line without line end gets one, so the new name does not run
    // into it.
    std::string line = contents.empty() || contents.back() == '\n' ? "" : requestLineEnd;
    line += name;
    line += requestLineEnd;
    bool written = readable && std::fseek(file, 0, SEEK_END) == 0 &&
                   std::fwrite(line.data(), 1, line.size(), file) == line.size();
    if (file && !written)
        takeBack(path, created, contents.size());
    if (file && std::fclose(file) != 0)
        written = false;
    if (!written) {
        failure = {fileErrorTitle, requestFileErrorText, path};
        return 0;
    }
    return created ? RequestCreated : RequestExisted;
}

unsigned RequestOutput::writeOutboundFiles(const RequestEntry& entry, BusyFlag& flag, std::string& requestPath,
    Failure& failure) const
{
    std::string directory = outboundDirectory(entry.address.zone);
    // A missing zone outbound or point directory is made; what cannot be
    // made is reported by the first file that goes into it.
    if (config.binkleyOutbound && directory != mainOutbound())
        createDirectory(directory.c_str());
    if (config.binkleyOutbound && entry.address.point != 0) {
        directory = pointDirectory(directory, entry.address);
        createDirectory(directory.c_str());
    }
    const std::string base = directory + baseName(entry.address);
    unsigned result = 0;
    if (config.useBusyFlags) {
        if (!takeNodeFlags(entry, flag, base, failure))
            return 0;
        result |= BusyFlagCreated;
    }
    // A flow file made for this request goes again when the request fails:
    // left empty, it would make the mailer call for nothing.
    std::string newFlowFile;
    if (config.binkleyOutbound) {
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(flowFileLetter(config.flowFileKind))));
        std::string flowPath = base + "." + letter + "lo";
        bool created = false;
        if (!createFlowFile(flowPath, created)) {
            failure = {fileErrorTitle, flowFileErrorText, flowPath};
            return 0;
        }
        if (created)
            newFlowFile = flowPath;
    }
    requestPath = base + ".req";
    unsigned written = addToRequestFile(entry, requestPath, failure);
    if (!written && !newFlowFile.empty())
        removeIfEmpty(newFlowFile);
    return written ? result | written : 0;
}

std::unique_ptr<StoredMessage> RequestOutput::buildRequestMessage(const RequestEntry& entry,
    const FidoAddress& own) const
{
    std::unique_ptr<StoredMessage> message(new (std::nothrow) StoredMessage(nullptr, messageTextCapacity));
    if (!message || !message->text.buffer)
        return nullptr;
    const FidoAddress& destination = entry.address;
    message->clearHeader();
    message->setOrigNet(own.net);
    message->setOrigNode(own.node);
    message->setDestNet(destination.net);
    message->setDestNode(destination.node);
    message->setZones(destination.zone | uint32_t(own.zone) << 16);
    message->setPoints(destination.point | uint32_t(own.point) << 16);
    message->setFromUserName(config.userName.c_str());
    message->setToUserName("Sysop");
    DateTime now;
    now.setNow();
    message->setDateTime(now);
    message->setAttribute(static_cast<uint16_t>((config.netmailAttributes | requestMessageAttributes) & 0xFFFF));

    TextAppender text(message->text);
    if (destination.zone != own.zone && destination.zone < 7)
        text << "\001INTL " << orEmpty(destination.text) << " " << orEmpty(own.text) << "\r";
    if (own.point != 0)
        text << "\001FMPT " << orEmpty(own.pointText) << "\r";
    const uint32_t flags = config.netmailAttributes;
    text << "\001FLAGS " << (flags & Configuration::Kfs ? "KFS" : "") << " " << (flags & Configuration::Dir ? "DIR" : "")
         << " " << (flags & Configuration::Imm ? "IMM" : "") << "\r";
    text << "\001MSGID: " << orEmpty(own.text) << " ffffffff\r";
    text << "\001PID: " << programIdentification;
    return message;
}

int RequestOutput::writeRequestMessage(const RequestEntry& entry, const FidoAddress& own,
    const std::string& requestPath, uint32_t messageNumber, std::string& path, Failure& failure) const
{
    std::unique_ptr<StoredMessage> message = buildRequestMessage(entry, own);
    if (!message)
        return 0;
    const std::string directory = mainOutbound();
    message->setSubject((directory + fileNamePart(requestPath.c_str())).c_str());
    std::FILE* file = createMessageFile(directory, messageNumber, path);
    bool written = file && message->writeTo(file);
    if (!file || std::fclose(file) != 0 || !written) {
        if (file)
            removeFile(path.c_str());
        failure = {fileErrorTitle, cannotOpenText, path};
        return 0;
    }
    return 1;
}

int RequestOutput::tryRequest(RequestEntry& entry, uint32_t messageNumber, Failure& failure) const
{
    failure = {};
    const char* name = orEmpty(entry.fileName.get());
    // Whatever way a name came, one that would add lines to the request
    // file, name a path or be cut is never written.
    const RequestNameProblem problem = requestNameProblem(name, RequestEntry::recordTextCapacity);
    if (problem != RequestNameProblem::None) {
        failure = {requestErrorTitle, refusedNameText, name,
            refusedNameMessage(name, problem, RequestEntry::recordTextCapacity)};
        return 0;
    }
    if (entry.address.parse() != 0 && !entry.address.namesNode()) {
        failure = {addressErrorTitle, incompleteAddressText, orEmpty(entry.address.text),
            formatMessage(incompleteAddressText, name, orEmpty(entry.address.text))};
        return 0;
    }
    std::unique_ptr<FidoAddress> own = chooseOwnAddress(entry.address);
    if (!own) {
        failure = {addressErrorTitle, noOwnAddressText, orEmpty(entry.address.text)};
        return 0;
    }
    // Released when this returns, after a failure too, and before any box.
    BusyFlag flag;
    std::string requestPath;
    unsigned written = writeOutboundFiles(entry, flag, requestPath, failure);
    if (!written)
        return 0;
    std::string messagePath;
    if (!config.binkleyOutbound && (written & RequestCreated)
        && !writeRequestMessage(entry, *own, requestPath, messageNumber, messagePath, failure)) {
        // Without its message the new request file would never be sent, and
        // a second try would find it and write no message either.
        removeFile(requestPath.c_str());
        return 0;
    }
    // The history is no file of the node's: the mailer may have the node
    // again while it is written (it may wait for the watch's lock).
    flag.release();
    recordWritten(entry, requestPath, messagePath);
    return 1;
}

// A history that cannot be written costs the request nothing: it is in the
// outbound already.
void RequestOutput::recordWritten(const RequestEntry& entry, const std::string& requestPath,
    const std::string& messagePath) const
{
    if (!history || !history->enabled())
        return;
    RequestRecord record;
    record.written = std::time(nullptr);
    record.id = RequestHistory::newId(record.written);
    record.node = orEmpty(entry.address.text);
    record.fileName = orEmpty(entry.fileName.get());
    record.size = entry.size;
    record.listFile = entry.origin.listFile;
    record.listOffset = entry.origin.offset;
    record.listSize = entry.origin.listSize;
    record.style = config.binkleyOutbound ? "binkley" : "frontdoor";
    record.requestFile = mapPath(requestPath);
    record.messageFile = messagePath.empty() ? "" : mapPath(messagePath);
    record.description = orEmpty(entry.description.get());
    history->record(record);
}

void RequestOutput::touchRescanSemaphore() const
{
    if (std::FILE* semaphore = openFile(config.rescanSemaphorePath.c_str(), "w"))
        std::fclose(semaphore);
}
