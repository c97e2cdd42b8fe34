// Times a file list view over a large list on the headless device: from
// the start of the view to its first page drawn, and each key or jump until
// every window has come to rest again (the page drawn and on the device),
// with the peak resident memory. `head` and `tail` on the same file are the
// reference for the first page and the end of the list.
//
//   FileListViewBench [--lists DIR] [--file PATH] [--mib N]
//
// The list (default at least 1024 MiB) is built at run time by repeating the
// real lists of DIR (default demo/lists/published of the sources) into
// PATH (default a new file under /tmp) and removed afterwards.

#include "BenchSupport.h"

#include "config/FileListDef.h"
#include "platform/dos/ThreadActivity.h"
#include "platform/dos/Threads.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/Win.h"
#include "platform/screen/HeadlessDevice.h"
#include "requests/RequestEntry.h"
#include "resources/StringTable.h"
#include "resources/accelerators/AccelTables.h"
#include "resources/dialogs/DialogTemplates.h"
#include "resources/menus/Menus.h"
#include "ui/Application.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Clock;

constexpr std::chrono::seconds restTimeout{30};

// Milliseconds of each repetition of one operation.
struct Timing {
    const char* name;
    std::vector<double> samples;

    double mean() const
    {
        double sum = 0;
        for (double sample : samples)
            sum += sample;
        return samples.empty() ? 0 : sum / double(samples.size());
    }
    double median() const
    {
        std::vector<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    double worst() const { return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end()); }
};

double millisecondsSince(Clock::time_point start)
{
    return bench::secondsSince(start) * 1000.0;
}

bool rest()
{
    return ThreadActivity::waitUntilIdle(std::chrono::duration_cast<std::chrono::milliseconds>(restTimeout));
}

// `act` `count` times, each timed until the windows are at rest.
Timing measure(const char* name, int count, const std::function<void(int)>& act)
{
    Timing timing{name, {}};
    for (int i = 0; i < count; ++i) {
        Clock::time_point start = Clock::now();
        act(i);
        rest();
        timing.samples.push_back(millisecondsSince(start));
    }
    return timing;
}

// Runs a program with its output thrown away; the milliseconds it took.
double timeProgram(std::vector<std::string> words)
{
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    Clock::time_point start = Clock::now();
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) < 0)
        return -1;
    return millisecondsSince(start);
}

// Line starts spread over the file: after each of `count` equal steps, the
// start of the next line.
std::vector<uint32_t> spreadLineStarts(const std::string& path, uint64_t size, int count)
{
    std::vector<uint32_t> starts;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    for (int i = 1; file && i <= count; ++i) {
        std::fseek(file, long(size * uint64_t(i) / uint64_t(count + 1)), SEEK_SET);
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            if (c == '\n') {
                starts.push_back(uint32_t(std::ftell(file)));
                break;
            }
    }
    if (file)
        std::fclose(file);
    return starts;
}

// Requests on the lines, as the view's marks would hold them.
void markLines(Application& application, FileListView& view, const std::vector<uint32_t>& offsets)
{
    PendingRequests::Lock hold(application.pendingRequests);
    for (uint32_t offset : offsets) {
        auto* request = new RequestEntry("2:240/5", "BENCH.ZIP", "", 1, view.id);
        application.pendingRequests.entries().append(request);
        view.marks.add(offset, request->id);
    }
}

FileListView* readyView(Application& application)
{
    std::lock_guard<std::mutex> hold(application.openViews.lock);
    auto* view = application.openViews.first();
    return view && !view->initializing ? view : nullptr;
}

std::string loadAverage()
{
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    char text[64] = "";
    if (file) {
        if (!std::fgets(text, sizeof text, file))
            text[0] = '\0';
        std::fclose(file);
    }
    std::string load = text;
    return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

void print(const Timing& timing, double target)
{
    std::printf("%-14s %6zu x   mean %7.3f ms   median %7.3f ms   worst %7.3f ms   (target %g ms)\n", timing.name,
                timing.samples.size(), timing.mean(), timing.median(), timing.worst(), target);
}

} // namespace

int main(int argc, char** argv)
{
    bench::ListOptions options;
    bool valid = argc % 2 == 1;
    for (int i = 1; valid && i + 1 < argc; i += 2)
        valid = options.take(argv[i], argv[i + 1]);
    if (!valid || !options.valid()) {
        std::fprintf(stderr, "usage: %s [--lists DIR] [--file PATH] [--mib N]\n", argv[0]);
        return 2;
    }
    std::string lists = bench::prepareLists(options, "zarvo2-viewbench");
    if (lists.empty())
        return 1;
    if (!bench::writeList(options.file, lists, options.mib << 20)) {
        std::fprintf(stderr, "cannot write %s\n", options.file.c_str());
        fs::remove(options.file);
        return 1;
    }
    lists.clear();
    lists.shrink_to_fit();
    const uint64_t size = fs::file_size(options.file);
    // The reference reads the list once first, as the view will find it in
    // the page cache too.
    timeProgram({"tail", "-c", "1", options.file});
    const double head = timeProgram({"head", "-n", "25", options.file});
    const double tail = timeProgram({"tail", "-n", "25", options.file});

    HeadlessDevice device(100, 40);
    if (!startDesktop(device)) {
        std::fprintf(stderr, "no desktop\n");
        return 1;
    }
    registerStringTable();
    registerMenus();
    registerAccelTables();
    registerDialogTemplates();
    std::vector<Timing> timings;
    double firstPage = 0;
    {
        Application application;
        application.requestWindow = std::make_unique<RequestWindow>(application);
        FileListDef list("2:240/5", "Benchmark", options.file.c_str(), "", "GX[[*]", "*Area: *", "");

        Clock::time_point start = Clock::now();
        const TID thread = application.openViews.start(std::make_unique<FileListView>(application, list));
        FileListView* view = nullptr;
        while (!(view = readyView(application)) && bench::secondsSince(start) < restTimeout.count())
            DosSleep(0);
        rest();
        firstPage = millisecondsSince(start);
        if (!view) {
            std::fprintf(stderr, "the view did not open\n");
            return 1;
        }
        auto press = [&](Key key, uint8_t modifiers = NoModifier) { device.pressKey(key, modifiers); };
        timings.push_back(measure("Down", 2000, [&](int) { press(Key::Down); }));
        timings.push_back(measure("Page Down", 500, [&](int) { press(Key::PageDown); }));
        Timing end{"End", {}}, home{"Home", {}};
        for (int i = 0; i < 20; ++i) {
            end.samples.push_back(measure("End", 1, [&](int) { press(Key::End); }).samples[0]);
            home.samples.push_back(measure("Home", 1, [&](int) { press(Key::Home); }).samples[0]);
        }
        timings.push_back(end);
        timings.push_back(home);
        markLines(application, *view, spreadLineStarts(options.file, size, 50));
        timings.push_back(measure("Ctrl+Right", 50, [&](int) { press(Key::Right, Ctrl); }));
        timings.push_back(measure("slider jump", 100, [&](int i) {
            const USHORT position = USHORT((i * 7919) % 10001);
            WinPostMsg(view->client, WM_VSCROLL, 0, MPFROM2SHORT(position, SB_SLIDERPOSITION));
        }));
        WinPostMsg(view->client, WM_CLOSE, 0, 0);
        TID id = thread;
        DosWaitThread(&id, DCWW_WAIT);
    }
    stopDesktop();
    fs::remove(options.file);

    std::printf("list:           %s, %.1f MiB; device 100 x 40; load average %s\n", options.file.c_str(),
                double(size) / 1048576.0, loadAverage().c_str());
    std::printf("first page      %7.3f ms   (target 50 ms; head -n 25: %.3f ms, ratio %.2f)\n", firstPage, head,
                firstPage / head);
    for (const Timing& timing : timings) {
        const bool lineMove = std::strcmp(timing.name, "Down") == 0 || std::strcmp(timing.name, "Page Down") == 0;
        print(timing, lineMove ? 2 : 50);
    }
    std::printf("End against tail -n 25: %.3f ms, ratio %.2f\n", tail, timings[2].mean() / tail);
    std::printf("peak memory     %.1f MiB   (target 32 MiB)\n", double(bench::peakResidentKiB()) / 1024.0);
    return 0;
}
