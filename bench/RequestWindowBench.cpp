// The request window with many pending requests on the headless screen:
// the time from a key to the window at rest (the screen composed anew),
// per key, and the time of Ctrl+Insert writing marked requests into a real
// BinkleyTerm outbound, beside a shell that appends the same lines to the
// same files.
//
//   RequestWindowBench [--requests N] [--marked M] [--nodes K] [--keys R] [--dir DIR]
//
// Defaults: 10000 pending requests, 1000 of them marked, spread over 50
// nodes (so most requests are added to an existing request file, the
// common case), each key pressed 200 times. The outbound lives in DIR
// (default a new directory under /tmp), which is removed afterwards.

#include "BenchSupport.h"

#include "config/AkaEntry.h"
#include "platform/dos/ThreadActivity.h"
#include "platform/dos/Threads.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/MessageBox.h"
#include "platform/pm/Win.h"
#include "platform/screen/HeadlessDevice.h"
#include "requests/PendingRequests.h"
#include "resources/StringTable.h"
#include "resources/accelerators/AccelTables.h"
#include "resources/dialogs/DialogTemplates.h"
#include "resources/menus/Menus.h"
#include "ui/Application.h"
#include "ui/requests/RequestWindow.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr auto restTimeout = std::chrono::seconds(120);

struct Options {
    uint32_t requests = 10000;
    uint32_t marked = 1000;
    uint32_t nodes = 50;
    uint32_t keys = 200;
    std::string directory;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const auto number = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        if (name == "--requests")
            options.requests = number;
        else if (name == "--marked")
            options.marked = number;
        else if (name == "--nodes")
            options.nodes = number;
        else if (name == "--keys")
            options.keys = number;
        else if (name == "--dir")
            options.directory = argv[i + 1];
        else
            return false;
    }
    return argc % 2 == 1 && options.requests > 0 && options.marked <= options.requests && options.nodes > 0 &&
           options.nodes < 65536 && options.keys > 0;
}

std::string nodeOf(uint32_t index, const Options& options)
{
    return "2:240/" + std::to_string(index % options.nodes + 1);
}

std::string nameOf(uint32_t index)
{
    return "FILE" + std::to_string(index) + ".ZIP";
}

void fillRequests(PendingRequests& requests, const Options& options)
{
    for (uint32_t index = 0; index < options.requests; ++index)
        requests.append(new RequestEntry(nodeOf(index, options).c_str(), nameOf(index).c_str(),
                                         "Eine Beschreibung des Files, wie sie in der Liste stand", 123456));
}

// Every `step`-th request is marked, so the marked ones lie spread over the
// list; the others are not.
void markSpread(PendingRequests& requests, const Options& options)
{
    PendingRequests::Lock hold(requests);
    const uint32_t step = options.marked ? requests.entries().count() / options.marked : 0;
    uint32_t index = 0;
    for (RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry), ++index) {
        const bool marked = step && index % step == 0 && index / step < options.marked;
        entry->flags = marked ? uint32_t(RequestEntry::Marked) : 0;
    }
}

bool rest()
{
    return ThreadActivity::waitUntilIdle(restTimeout);
}

// Microseconds from a key to the window at rest, averaged over `count` presses.
double microsecondsPerKey(HeadlessDevice& device, Key key, uint8_t modifiers, uint32_t count)
{
    const auto start = Clock::now();
    for (uint32_t i = 0; i < count; ++i) {
        device.pressKey(key, modifiers);
        if (!rest())
            return -1;
    }
    return bench::secondsSince(start) * 1e6 / count;
}

// The marked requests as lines for a node's request file: the file's base
// name and the requested name.
std::vector<std::pair<std::string, std::string>> markedLines(PendingRequests& requests)
{
    std::vector<std::pair<std::string, std::string>> lines;
    PendingRequests::Lock hold(requests);
    for (const RequestEntry* entry = requests.first(); entry; entry = PendingRequests::following(entry)) {
        unsigned zone = 0, net = 0, node = 0;
        if (!entry->isMarked() || std::sscanf(entry->address.text, "%u:%u/%u", &zone, &net, &node) != 3)
            continue;
        char base[16];
        std::snprintf(base, sizeof base, "%04x%04x", net & 0xFFFFu, node & 0xFFFFu);
        lines.emplace_back(base, entry->fileName.get());
    }
    return lines;
}

// The same request lines appended to the same files by one shell, with a
// flow file touched per line: the least a writer of these files does.
double shellSeconds(const fs::path& outbound, const std::vector<std::pair<std::string, std::string>>& lines)
{
    const fs::path script = outbound.parent_path() / "append.sh";
    {
        std::ofstream out(script);
        out << "cd '" << outbound.string() << "'\n";
        for (const auto& [base, name] : lines)
            out << "printf '%s\\r\\n' " << name << " >> " << base << ".req; : >> " << base << ".dlo\n";
    }
    const auto start = Clock::now();
    const int status = std::system(("sh '" + script.string() + "'").c_str());
    const double seconds = bench::secondsSince(start);
    return status == 0 ? seconds : -1;
}

struct KeyCase {
    const char* name;
    Key key;
    uint8_t modifiers;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options) || options.marked + options.keys > options.requests) {
        std::fprintf(stderr, "usage: %s [--requests N] [--marked M] [--nodes K] [--keys R] [--dir DIR]\n", argv[0]);
        return 2;
    }
    const bool ownDirectory = options.directory.empty();
    if (ownDirectory) {
        char pattern[] = "/tmp/zarvo2-requestbench-XXXXXX";
        if (!mkdtemp(pattern))
            return 1;
        options.directory = pattern;
    }
    const fs::path outbound = fs::path(options.directory) / "OUTBOUND";
    const fs::path shellOutbound = fs::path(options.directory) / "SHELL" / "OUTBOUND";
    fs::create_directories(outbound);
    fs::create_directories(shellOutbound);

    HeadlessDevice device(80, 25);
    if (!startDesktop(device))
        return 1;
    registerStringTable();
    registerMenus();
    registerAccelTables();
    registerDialogTemplates();
    setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_OK; });
    int status = 0;
    {
        auto application = std::make_unique<Application>();
        Configuration& config = application->config;
        config.outboundPath = (outbound.string() + "/").c_str();
        config.rescanSemaphorePath = (fs::path(options.directory) / "RESCAN.NOW").c_str();
        config.binkleyOutbound = 1;
        config.akas.append(new AkaEntry("2:240/1"));
        // The window writes with the published settings, as in the program.
        application->publishSettings();
        fillRequests(application->pendingRequests, options);
        markSpread(application->pendingRequests, options);
        application->requestWindow = std::make_unique<RequestWindow>(*application);
        RequestWindow& window = *application->requestWindow;
        window.openOrActivate(HWND_DESKTOP);
        const auto opened = Clock::now();
        while (!window.isOpen() && bench::secondsSince(opened) < 10)
            usleep(1000);
        if (!window.isOpen() || !rest()) {
            std::fprintf(stderr, "the request window did not open\n");
            status = 1;
        }

        std::printf("request window, %u pending requests, 80 x 25, time from a key to the window at rest\n",
                    options.requests);
        const KeyCase keys[] = {
            {"Down", Key::Down, NoModifier},         {"Up", Key::Up, NoModifier},
            {"Page Down", Key::PageDown, NoModifier}, {"Page Up", Key::PageUp, NoModifier},
            {"End", Key::End, NoModifier},           {"Home", Key::Home, NoModifier},
            {"Right", Key::Right, NoModifier},       {"Left", Key::Left, NoModifier},
            {"Space", Key::Space, NoModifier},       {"Delete", Key::Delete, NoModifier},
        };
        for (const KeyCase& key : keys)
            if (status == 0)
                std::printf("  %-10s %10.1f us per key\n", key.name,
                            microsecondsPerKey(device, key.key, key.modifiers, options.keys));
        // Space and Delete changed marks and entries: mark afresh.
        markSpread(application->pendingRequests, options);
        const auto lines = markedLines(application->pendingRequests);
        const uint32_t before = application->pendingRequests.count();
        const auto start = Clock::now();
        device.pressKey(Key::Insert, Ctrl);
        const bool written = rest();
        const double seconds = bench::secondsSince(start);
        const uint32_t left = application->pendingRequests.count();
        const double shell = shellSeconds(shellOutbound, lines);
        std::printf("Ctrl+Insert, %u marked requests to %u nodes, BinkleyTerm outbound: %.3f s (%.2f ms per request), "
                    "%u written\n",
                    options.marked, options.nodes, seconds, seconds * 1e3 / options.marked, before - left);
        std::printf("  shell appending the same lines: %.3f s; ratio %.1f\n", shell, shell > 0 ? seconds / shell : 0.0);
        if (!written || before - left != options.marked)
            status = 1;

        if (HWND client = window.clientWindow)
            WinPostMsg(client, WM_CLOSE, 0, 0);
        TID thread = window.threadId;
        DosWaitThread(&thread, DCWW_WAIT);
        application->requestWindow.reset();
    }
    stopDesktop();
    std::printf("peak memory: %ld KiB\n", bench::peakResidentKiB());
    if (ownDirectory)
        fs::remove_all(options.directory);
    return status;
}
