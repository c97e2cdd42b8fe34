#pragma once

#include "base/Failure.h"
#include "fido/FidoAddress.h"
#include "fido/StoredMessage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class BusyFlag;
class Configuration;
struct FlagOwner;
class RequestEntry;
class RequestHistory;
class UserQuestions;

// Turns pending requests into files in the mailer's outbound: in
// BinkleyTerm style a request file and a flow file in the zone's outbound
// (a point's in its node's point directory), in FrontDoor style the request
// file and a netmail that attaches it. The names of the files created are
// in lower case ("0069002a.req", "12.msg"), as the mailers on this system
// name theirs; existing files are found in any case. What went wrong is
// handed back once the node's busy flag is gone again; whether a stale
// flag is taken over is asked of the caller's questions.
class RequestOutput {
public:
    // Bits of writeOutboundFiles.
    enum OutboundResult : unsigned { RequestExisted = 1, RequestCreated = 2, BusyFlagCreated = 4 };

    RequestOutput(const Configuration& config, UserQuestions& questions) : config(config), questions(questions) {}

    // Every request written from now on is recorded in `history` (none:
    // nowhere), with its request file and message.
    void recordIn(const RequestHistory* history) { this->history = history; }

    // 1 when the request was written; else 0 with what went wrong in
    // `failure`: none when memory ran out or the user has just declined to
    // take over a stale busy flag. `messageNumber` names the .MSG file a
    // new request file of the FrontDoor style gets.
    int tryRequest(RequestEntry& entry, uint32_t messageNumber, Failure& failure) const;

    // Creates the rescan semaphore empty or truncates it; failure is ignored.
    void touchRescanSemaphore() const;

    // The first own address, in the configured order, that serves the
    // destination's network; none when none does, when the destination
    // cannot be parsed or names no node, or as soon as an own address
    // cannot be parsed. Parses the destination in place.
    std::unique_ptr<FidoAddress> chooseOwnAddress(FidoAddress& destination) const;

    // The directory of the zone's outbound files, ending in a separator. In
    // BinkleyTerm style the main outbound's sibling with the zone as
    // hexadecimal extension (OUTBOUND.002) when there is one; else the main
    // outbound for the zone of the first own address, which the main
    // outbound serves, and for any other zone the sibling the mailer reads
    // for it (OUTBOUND.001, four digits above zone 4095), which the writer
    // makes when it is missing.
    std::string outboundDirectory(uint16_t zone) const;

    // Busy flag, flow file and request file of the entry's node, whose
    // address has been parsed. 0 with the failure, else the bits above;
    // the flag is held by `flag` and the request file's path handed back.
    unsigned writeOutboundFiles(const RequestEntry& entry, BusyFlag& flag, std::string& requestPath,
        Failure& failure) const;

    // The netmail from the user to the node's sysop with the control lines;
    // the subject is left to the caller. None when memory ran out.
    std::unique_ptr<StoredMessage> buildRequestMessage(const RequestEntry& entry, const FidoAddress& own) const;

private:
    std::string mainOutbound() const;
    uint16_t defaultZone() const;
    std::string pointDirectory(const std::string& zoneDirectory, const FidoAddress& destination) const;
    std::string baseName(const FidoAddress& destination) const;
    int writeRequestMessage(const RequestEntry& entry, const FidoAddress& own, const std::string& requestPath,
        uint32_t messageNumber, std::string& messagePath, Failure& failure) const;
    void recordWritten(const RequestEntry& entry, const std::string& requestPath,
        const std::string& messagePath) const;
    bool takeNodeFlags(const RequestEntry& entry, BusyFlag& flag, const std::string& base, Failure& failure) const;
    uint32_t staleFlagHours() const;
    bool takesOver(const RequestEntry& entry, const std::string& path, const FlagOwner& owner) const;
    std::string requestLine(const RequestEntry& entry) const;
    unsigned addToRequestFile(const RequestEntry& entry, const std::string& path, Failure& failure) const;

    const Configuration& config;
    UserQuestions& questions;
    const RequestHistory* history = nullptr;
    // The user's answers about stale flags, by flag.
    mutable std::map<std::string, bool> staleAnswers;
};

// The value of a hexadecimal text of at most 9 digits; 0 when it is empty,
// longer or holds anything but 0-9, a-f and A-F.
uint32_t parseHex(const char* text);
