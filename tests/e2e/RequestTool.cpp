// The program's request output for the end-to-end scripts:
//   e2e_request_tool port
//       prints a TCP port on 127.0.0.1 that is free right now
//   e2e_request_tool write OUTBOUND OWN-ADDRESS NODE FILE [busy]
//       writes the request in BinkleyTerm style (direct flow file, busy
//       flags when "busy" is given); prints every message box shown and
//       exits 0 when the request was written, 1 when not.

#include "base/TextField.h"
#include "config/AkaEntry.h"
#include "config/Configuration.h"
#include "platform/pm/MessageBox.h"
#include "requests/RequestEntry.h"
#include "requests/RequestOutput.h"
#include "resources/StringTable.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int printFreePort()
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 2;
    std::printf("%u\n", unsigned(ntohs(address.sin_port)));
    close(listener);
    return 0;
}

int writeRequest(const char* outbound, const char* own, const char* node, const char* file, bool busyFlags)
{
    registerStringTable();
    Configuration config;
    copyField(config.outboundPath, outbound);
    config.binkleyOutbound = 1;
    config.flowFileKind = Configuration::DirectFlow;
    config.useBusyFlags = busyFlags ? 1 : 0;
    config.akas.append(new AkaEntry(own));
    RequestEntry entry(node, file, "end-to-end test", 0);
    int written = RequestOutput(config, HWND_DESKTOP).writeRequest(entry, 1);
    for (const auto& box : recordedMessageBoxes())
        std::printf("message: %s | %s\n", box.caption.c_str(), box.text.c_str());
    return written ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "port") == 0)
        return printFreePort();
    if ((argc == 6 || argc == 7) && std::strcmp(argv[1], "write") == 0)
        return writeRequest(argv[2], argv[3], argv[4], argv[5], argc == 7 && std::strcmp(argv[6], "busy") == 0);
    std::fprintf(stderr, "usage: %s port | write OUTBOUND OWN-ADDRESS NODE FILE [busy]\n", argv[0]);
    return 2;
}
