#include "requests/RequestOutput.h"

#include "base/PathHelpers.h"
#include "config/AkaEntry.h"
#include "config/Configuration.h"
#include "config/ShowMessage.h"
#include "fido/DateTime.h"
#include "platform/dos/FileLock.h"
#include "platform/dos/FileSearch.h"
#include "platform/dos/FileSystem.h"
#include "platform/dos/HostPath.h"
#include "requests/RequestEntry.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
    return withTrailingSeparator(config.outboundPath);
}

std::string RequestOutput::baseName(const FidoAddress& destination) const
{
    char name[8 + 1];
    std::snprintf(name, sizeof name, "%08lx", (static_cast<unsigned long>(destination.net) << 16) + destination.node);
    return name;
}

std::unique_ptr<FidoAddress> RequestOutput::chooseOwnAddress(FidoAddress& destination) const
{
    if (destination.parse() == 0)
        return nullptr;
    for (const ListNode* member = config.akas.first(); member; member = member->next) {
        const auto* aka = static_cast<const AkaEntry*>(member);
        std::unique_ptr<FidoAddress> own(new (std::nothrow) FidoAddress(aka->address));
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

    // Only siblings named like the main outbound are zone outbounds, so
    // OUTBOUND.002 serves zone 2 and an unrelated NODELIST.002 does not.
    std::string parent = main;
    parentDirectory(parent.data());
    parent.resize(std::strlen(parent.c_str()));
    std::string name = main.substr(parent.size(), main.size() - parent.size() - 1);
    std::string pattern = parent + name + ".*";

    HDIR search = HDIR_CREATE;
    FILEFINDBUF3 found;
    ULONG count = 1;
    if (DosFindFirst(pattern.c_str(), &search, FILE_DIRECTORY, &found, sizeof found, &count, FIL_STANDARD) != NO_ERROR)
        return main;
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
    return zoneDirectory.empty() ? main : zoneDirectory;
}

bool RequestOutput::createBusyFlag(const RequestEntry& entry, const std::string& path) const
{
    if (fileExists(path)) {
        showMessage(owner, messageError, requestErrorTitle, nodeBusyText, orEmpty(entry.fileName.get()),
            orEmpty(entry.address.text));
        return false;
    }
    // Exclusive, so that of two programs creating the flag only one wins;
    // the other finds the node busy.
    std::FILE* flag = openFile(path.c_str(), "wbx");
    if (!flag && errno == EEXIST) {
        showMessage(owner, messageError, requestErrorTitle, nodeBusyText, orEmpty(entry.fileName.get()),
            orEmpty(entry.address.text));
        return false;
    }
    if (!flag || std::fclose(flag) != 0) {
        showMessage(owner, messageError, requestErrorTitle, busyFlagErrorText, orEmpty(entry.fileName.get()),
            orEmpty(entry.address.text), path.c_str());
        return false;
    }
    return true;
}

bool RequestOutput::createFlowFile(const std::string& path) const
{
    if (fileExists(path))
        return true;
    std::FILE* flow = openFile(path.c_str(), "w");
    if (!flow || std::fclose(flow) != 0) {
        showMessage(owner, messageError, fileErrorTitle, flowFileErrorText, path.c_str());
        return false;
    }
    return true;
}

// Nothing half-written stays: the new line is written at once, unbuffered,
// and taken back when the write fails.
unsigned RequestOutput::addToRequestFile(const RequestEntry& entry, const std::string& path) const
{
    const char* name = orEmpty(entry.fileName.get());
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
        showMessage(owner, messageError, fileErrorTitle, requestFileErrorText, path.c_str());
        return 0;
    }
    return created ? RequestCreated : RequestExisted;
}

unsigned RequestOutput::writeOutboundFiles(const RequestEntry& entry, std::string& busyFlagPath,
    std::string& requestPath) const
{
    const std::string directory = outboundDirectory(entry.address.zone);
    const std::string base = directory + baseName(entry.address);
    unsigned result = 0;
    if (config.useBusyFlags) {
        std::string path = base + "." + lowerCase(config.busyFlagExtension);
        if (!createBusyFlag(entry, path))
            return 0;
        busyFlagPath = path;
        result |= BusyFlagCreated;
    }
    if (config.binkleyOutbound) {
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(flowFileLetter(config.flowFileKind))));
        if (!createFlowFile(base + "." + letter + "lo"))
            return 0;
    }
    requestPath = base + ".req";
    unsigned written = addToRequestFile(entry, requestPath);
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
    message->setFromUserName(config.userName);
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
    const std::string& requestPath, uint32_t messageNumber) const
{
    std::unique_ptr<StoredMessage> message = buildRequestMessage(entry, own);
    if (!message)
        return 0;
    const std::string directory = mainOutbound();
    message->setSubject((directory + fileNamePart(requestPath.c_str())).c_str());
    std::string path;
    std::FILE* file = createMessageFile(directory, messageNumber, path);
    bool written = file && message->writeTo(file);
    if (!file || std::fclose(file) != 0 || !written) {
        if (file)
            removeFile(path.c_str());
        showMessage(owner, messageError, fileErrorTitle, cannotOpenText, path.c_str());
        return 0;
    }
    return 1;
}

int RequestOutput::writeRequest(RequestEntry& entry, uint32_t messageNumber) const
{
    std::unique_ptr<FidoAddress> own = chooseOwnAddress(entry.address);
    if (!own) {
        showMessage(owner, messageError, addressErrorTitle, noOwnAddressText, orEmpty(entry.address.text));
        return 0;
    }
    std::string busyFlagPath;
    std::string requestPath;
    unsigned written = writeOutboundFiles(entry, busyFlagPath, requestPath);
    int result = written ? 1 : 0;
    if (written && !config.binkleyOutbound && (written & RequestCreated)) {
        result = writeRequestMessage(entry, *own, requestPath, messageNumber);
        // Without its message the new request file would never be sent, and
        // a second try would find it and write no message either.
        if (!result)
            removeFile(requestPath.c_str());
    }
    // Also when a later step failed and the bits were lost.
    if (!busyFlagPath.empty())
        removeFile(busyFlagPath.c_str());
    return result;
}

void RequestOutput::touchRescanSemaphore() const
{
    if (std::FILE* semaphore = openFile(config.rescanSemaphorePath, "w"))
        std::fclose(semaphore);
}
