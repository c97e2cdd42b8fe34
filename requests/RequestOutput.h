#pragma once

#include "fido/FidoAddress.h"
#include "fido/StoredMessage.h"
#include "platform/pm/PmTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class Configuration;
class RequestEntry;

// Turns pending requests into files in the mailer's outbound: in
// BinkleyTerm style a request file and a flow file in the zone's outbound,
// in FrontDoor style the request file and a netmail that attaches it. The
// names of the files created are in lower case ("0069002a.req", "12.msg"),
// as the mailers on this system name theirs; existing files are found in
// any case. Error boxes belong to `owner` (the request window's frame).
class RequestOutput {
public:
    // Bits of writeOutboundFiles.
    enum OutboundResult : unsigned { RequestExisted = 1, RequestCreated = 2, BusyFlagCreated = 4 };

    RequestOutput(const Configuration& config, HWND owner) : config(config), owner(owner) {}

    // 1 when the request was written; 0 after an error box (or, without a
    // message, when memory ran out). `messageNumber` names the .MSG file a
    // new request file of the FrontDoor style gets.
    int writeRequest(RequestEntry& entry, uint32_t messageNumber) const;

    // Creates the rescan semaphore empty or truncates it; failure is ignored.
    void touchRescanSemaphore() const;

    // The first own address, in the configured order, that serves the
    // destination's network; none when none does, when the destination
    // cannot be parsed, or as soon as an own address cannot be parsed.
    // Parses the destination in place.
    std::unique_ptr<FidoAddress> chooseOwnAddress(FidoAddress& destination) const;

    // The directory of the zone's outbound files, ending in a separator: in
    // BinkleyTerm style the main outbound's sibling with the zone as
    // hexadecimal extension (OUTBOUND.002) when there is one, else the main
    // outbound.
    std::string outboundDirectory(uint16_t zone) const;

    // Busy flag, flow file and request file of the entry's node, whose
    // address has been parsed. 0 after an error box, else the bits above;
    // the paths of the busy flag and of the request file are handed back.
    unsigned writeOutboundFiles(const RequestEntry& entry, std::string& busyFlagPath, std::string& requestPath) const;

    // The netmail from the user to the node's sysop with the control lines;
    // the subject is left to the caller. None when memory ran out.
    std::unique_ptr<StoredMessage> buildRequestMessage(const RequestEntry& entry, const FidoAddress& own) const;

private:
    std::string mainOutbound() const;
    std::string baseName(const FidoAddress& destination) const;
    int writeRequestMessage(const RequestEntry& entry, const FidoAddress& own, const std::string& requestPath,
        uint32_t messageNumber) const;
    bool createBusyFlag(const RequestEntry& entry, const std::string& path) const;
    bool createFlowFile(const std::string& path) const;
    unsigned addToRequestFile(const RequestEntry& entry, const std::string& path) const;

    const Configuration& config;
    HWND owner;
};

// The value of a hexadecimal text of at most 9 digits; 0 when it is empty,
// longer or holds anything but 0-9, a-f and A-F.
uint32_t parseHex(const char* text);
