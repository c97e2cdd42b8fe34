// The program's request output for the end-to-end scripts:
//   e2e_request_tool port
//       prints a TCP port on 127.0.0.1 that is free right now
//   e2e_request_tool silent-peer PORT SECONDS
//       listens on 127.0.0.1:PORT, takes one connection and holds it
//       SECONDS without a word (a node that answers a call and then
//       nothing), then ends
//   e2e_request_tool write OUTBOUND OWN-ADDRESS NODE FILE [OPTION...]
//       writes the request in BinkleyTerm style (direct flow file); prints
//       every message box shown and exits 0 when the request was written, 1
//       when not. Options: "busy" uses busy flags; "nodes=PATH" reads the
//       node settings from PATH as the program does; "auto=REFERENCE" makes
//       the request an auto-request with REFERENCE (a day old at least) as
//       its reference file, queued as the program queues auto-requests. A
//       question about a stale busy flag is answered no.

#include "config/AkaEntry.h"
#include "config/AutoRequestDef.h"
#include "config/Configuration.h"
#include "config/NodeSettingsFile.h"
#include "dialogs/ShowMessage.h"
#include "platform/pm/MessageBox.h"
#include "requests/AutoRequest.h"
#include "requests/PendingRequests.h"
#include "requests/RequestEntry.h"
#include "requests/RequestOutput.h"
#include "resources/StringTable.h"
#include "ui/RequestBoxes.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(unsigned port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    return address;
}

int printFreePort()
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 2;
    std::printf("%u\n", unsigned(ntohs(address.sin_port)));
    close(listener);
    return 0;
}

int beSilentPeer(unsigned port, unsigned seconds)
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int reuse = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address = loopback(port);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener, 1) != 0)
        return 2;
    std::printf("listening\n");
    std::fflush(stdout);
    int call = accept(listener, nullptr, nullptr);
    sleep(seconds);
    close(call);
    close(listener);
    return 0;
}

const char* optionValue(const char* option, const char* name)
{
    return std::strncmp(option, name, std::strlen(name)) == 0 ? option + std::strlen(name) : nullptr;
}

// The request: a plain one, or an auto-request queued as the program
// queues them (due once its reference file is a day old).
std::unique_ptr<RequestEntry> makeRequest(const char* node, const char* file, const char* reference)
{
    if (!reference)
        return std::make_unique<RequestEntry>(node, file, "end-to-end test", 0);
    Configuration autoRequests;
    autoRequests.autoRequests.append(new AutoRequestDef(node, file, reference, -1));
    PendingRequests queued;
    runAutoRequestsWithBox(autoRequests, queued, HWND_DESKTOP);
    PendingRequests::Lock hold(queued);
    RequestEntry* entry = queued.first();
    if (!entry)
        return nullptr;
    queued.entries().unlink(entry);
    return std::unique_ptr<RequestEntry>(entry);
}

int writeRequest(int argc, char** argv)
{
    registerStringTable();
    Configuration config;
    config.outboundPath = argv[2];
    config.binkleyOutbound = 1;
    config.flowFileKind = Configuration::DirectFlow;
    config.akas.append(new AkaEntry(argv[3]));
    const char* reference = nullptr;
    for (int index = 6; index < argc; ++index) {
        const char* option = argv[index];
        int badLine = 0;
        if (std::strcmp(option, "busy") == 0)
            config.useBusyFlags = 1;
        else if (const char* path = optionValue(option, "nodes=")) {
            if (!loadNodeSettings(config, path, badLine))
                std::printf("node settings: line %d\n", badLine);
        } else if (const char* path = optionValue(option, "auto="))
            reference = path;
        else
            return 2;
    }
    std::unique_ptr<RequestEntry> entry = makeRequest(argv[4], argv[5], reference);
    clearRecordedMessageBoxes();
    QuestionBoxes questions(HWND_DESKTOP);
    int written = entry ? writeRequestWithBox(RequestOutput(config, questions), *entry, 1, HWND_DESKTOP) : 0;
    for (const auto& box : recordedMessageBoxes())
        std::printf("message: %s | %s\n", box.caption.c_str(), box.text.c_str());
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "port") == 0)
        return printFreePort();
    if (argc == 4 && std::strcmp(argv[1], "silent-peer") == 0)
        return beSilentPeer(unsigned(std::atoi(argv[2])), unsigned(std::atoi(argv[3])));
    if (argc >= 6 && std::strcmp(argv[1], "write") == 0)
        return writeRequest(argc, argv);
    std::fprintf(stderr, "usage: %s port | silent-peer PORT SECONDS | write OUTBOUND OWN-ADDRESS NODE FILE "
                         "[busy] [nodes=PATH] [auto=REFERENCE]\n", argv[0]);
    return 2;
}
