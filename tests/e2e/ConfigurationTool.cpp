// Writes a configuration for the end-to-end scripts with the program's own
// writer: the defaults, changed by the settings given.
//   e2e_configuration_tool PATH SETTING=VALUE...
// Settings (a repeated one adds another entry where the setting is a list):
//   list=NODE|DESCRIPTION|FILE|MEMBER   a catalogue entry (format "GX[[*]")
//   aka=ADDRESS                         an own address
//   auto=NODE|NAME|REFERENCE|DAYS       an auto-request
//   areas=1                             the last list added is split into areas
//   lists=DIR outbound=DIR inbound=DIR unsecure=DIR user=NAME
//   binkley=0|1 busy=0|1 flow=1..4 attributes=HEX
//   rescan=PATH (empty: no rescan semaphore) prefix=TEXT indent=N
// An existing file is replaced.

#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/FileListDef.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The parts of a value separated by '|'; a missing part is empty.
void splitParts(const std::string& value, std::string (&parts)[4])
{
    size_t start = 0;
    for (std::string& part : parts) {
        size_t end = value.find('|', start);
        part = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) {
            start = value.size();
            break;
        }
        start = end + 1;
    }
}

// NODE|DESCRIPTION|FILE|MEMBER.
bool addList(Configuration& config, const std::string& value)
{
    std::string parts[4];
    splitParts(value, parts);
    if (parts[0].empty() || parts[2].empty())
        return false;
    config.fileLists.append(new FileListDef(parts[0].c_str(), parts[1].c_str(), parts[2].c_str(), parts[3].c_str(),
        "GX[[*]", "*Area: *", ""));
    return true;
}

// NODE|NAME|REFERENCE|DAYS.
bool addAutoRequest(Configuration& config, const std::string& value)
{
    std::string parts[4];
    splitParts(value, parts);
    if (parts[0].empty() || parts[1].empty() || parts[3].empty())
        return false;
    config.autoRequests.append(
        new AutoRequestDef(parts[0].c_str(), parts[1].c_str(), parts[2].c_str(), std::atoi(parts[3].c_str())));
    return true;
}

bool apply(Configuration& config, const std::string& name, const std::string& value)
{
    const char* text = value.c_str();
    if (name == "list")
        return addList(config, value);
    if (name == "auto")
        return addAutoRequest(config, value);
    if (name == "areas" && config.fileLists.last()) {
        config.fileLists.last()->flags |= FileListDef::ScanAreas;
        return true;
    }
    if (name == "aka")
        config.akas.append(new AkaEntry(text));
    else if (name == "lists")
        config.listDirectory = text;
    else if (name == "outbound")
        config.outboundPath = text;
    else if (name == "inbound")
        config.secureInboundPath = text;
    else if (name == "unsecure")
        config.unsecureInboundPath = text;
    else if (name == "user")
        config.userName = text;
    else if (name == "binkley")
        config.binkleyOutbound = uint16_t(std::atoi(text));
    else if (name == "busy")
        config.useBusyFlags = uint16_t(std::atoi(text));
    else if (name == "flow")
        config.flowFileKind = uint16_t(std::atoi(text));
    else if (name == "attributes")
        config.netmailAttributes = uint32_t(std::strtoul(text, nullptr, 16));
    else if (name == "rescan") {
        config.rescanSemaphorePath = text;
        config.useRescanSemaphore = value.empty() ? 0 : 1;
    } else if (name == "prefix")
        config.filesBbsPrefix = text;
    else if (name == "indent")
        config.filesBbsIndent = uint8_t(std::atoi(text));
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: e2e_configuration_tool PATH SETTING=VALUE...\n", stderr);
        return 2;
    }
    Configuration config;
    for (int i = 2; i < argc; ++i) {
        const char* equals = std::strchr(argv[i], '=');
        if (!equals || !apply(config, std::string(argv[i], size_t(equals - argv[i])), equals + 1)) {
            std::fprintf(stderr, "e2e_configuration_tool: unknown or bad setting %s\n", argv[i]);
            return 2;
        }
    }
    if (!saveConfiguration(config, argv[1])) {
        std::fprintf(stderr, "e2e_configuration_tool: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
