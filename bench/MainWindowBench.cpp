// MainWindowBench [--entries N] [--keys K]: the main window on the headless
// device (80 x 25) with a catalogue of N entries (default 10000). For Down,
// Page Down and End it measures the time from the key until every window
// thread is at rest again, K times each (default 2000), and prints the mean,
// the median and the worst. Beside it, less(1) on a file of the same lines
// in a pseudo-terminal: the time from the key until its prompt is back.

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "config/FileListDef.h"
#include "platform/dos/ThreadActivity.h"
#include "platform/dos/Threads.h"
#include "platform/pm/Desktop.h"
#include "platform/pm/MessageBox.h"
#include "platform/pm/Win.h"
#include "platform/screen/HeadlessDevice.h"
#include "ui/Application.h"
#include "ui/TextWindow.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double mean = 0, median = 0, worst = 0; // microseconds
};

Figures summarise(std::vector<double> times)
{
    Figures figures;
    if (times.empty())
        return figures;
    std::sort(times.begin(), times.end());
    for (double time : times)
        figures.mean += time;
    figures.mean /= double(times.size());
    figures.median = times[times.size() / 2];
    figures.worst = times.back();
    return figures;
}

void print(const char* what, const char* key, const Figures& figures)
{
    std::printf("%-8s %-10s mean %8.1f us  median %8.1f us  worst %9.1f us\n", what, key, figures.mean,
                figures.median, figures.worst);
}

// The program's main thread, as app/ runs it, on a catalogue of `entries`.
struct Program {
    int entries;
    std::atomic<Application*> application{nullptr};

    static void run(void* self) { static_cast<Program*>(self)->mainThread(); }

    void mainThread()
    {
        ProgramSeam seam;
        seam.prepare = [this](Application& made) {
            for (int i = 0; i < entries; ++i) {
                std::string node = "2:" + std::to_string(240 + i / 1000) + "/" + std::to_string(i % 1000);
                made.config.fileLists.append(new FileListDef(node.c_str(), "Eine Mailbox mit Dateien", "LIST.ZIP",
                                                             "", "GX[[*]", "*Area: *", ""));
            }
            application = &made;
        };
        CommandLine line;
        line.configPath = "/nonexistent/zarvo2.cfg";
        runProgram(line, seam);
    }
};

// Times `count` presses of `key`; `reset` puts the window back between
// them where the key would do nothing any more.
std::vector<double> timeKeys(HeadlessDevice& device, Key key, int count, const std::function<void()>& reset)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        if (reset)
            reset();
        ThreadActivity::waitUntilIdle(std::chrono::seconds(10));
        auto start = Clock::now();
        device.pressKey(key);
        ThreadActivity::waitUntilIdle(std::chrono::seconds(10));
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return times;
}

void measureMainWindow(int entries, int count)
{
    HeadlessDevice device(80, 25);
    startDesktop(device);
    // The start-up's note about the missing configuration, answered.
    setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_OK; });
    Program program{entries};
    TID thread;
    DosCreateThread(&thread, Program::run, &program, CREATE_READY, 65536);
    while (!program.application)
        DosSleep(1);
    ThreadActivity::waitUntilIdle(std::chrono::seconds(10));
    auto home = [&] { device.pressKey(Key::Home); };
    std::printf("main window, %d entries, %u rows, %d keys each\n", entries,
                program.application.load()->mainText->rows.load(), count);
    print("zarvo2", "Down", summarise(timeKeys(device, Key::Down, count, {})));
    device.pressKey(Key::Home);
    int pages = 0;
    print("zarvo2", "Page Down", summarise(timeKeys(device, Key::PageDown, count, [&] {
              if (++pages % 400 == 0)
                  home();
          })));
    print("zarvo2", "End", summarise(timeKeys(device, Key::End, count, home)));
    WinPostMsg(program.application.load()->clientWindow, WM_CLOSE, 0, 0);
    DosWaitThread(&thread, DCWW_WAIT);
    setMessageBoxResponder(nullptr);
    stopDesktop();
}

// less in a pseudo-terminal of 80 x 25; its prompt carries a marker and the
// bottom line number, so the end of each redraw is seen in its output.
struct Less {
    pid_t child = -1;
    int terminal = -1;
    std::string output;

    bool start(const std::string& file)
    {
        winsize size{25, 80, 0, 0};
        child = forkpty(&terminal, nullptr, nullptr, &size);
        if (child < 0)
            return false;
        if (child == 0) {
            setenv("TERM", "xterm", 1);
            setenv("LESS", "", 1);
            execlp("less", "less", "-S", "-P@@%lb@@", file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return waitFor("@@");
    }
    // Reads until `marker` has come since the last call.
    bool waitFor(const std::string& marker)
    {
        output.clear();
        char buffer[65536];
        while (output.find(marker) == std::string::npos) {
            pollfd ready{terminal, POLLIN, 0};
            if (poll(&ready, 1, 5000) <= 0)
                return false;
            ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            output.append(buffer, size_t(got));
        }
        return true;
    }
    double press(const std::string& key, const std::string& marker)
    {
        auto start = Clock::now();
        if (write(terminal, key.data(), key.size()) != ssize_t(key.size()) || !waitFor(marker))
            return -1;
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    void stop()
    {
        if (child <= 0)
            return;
        [[maybe_unused]] ssize_t written = write(terminal, "q", 1);
        waitpid(child, nullptr, 0);
        close(terminal);
    }
};

void measureLess(int entries, int count)
{
    std::string path = "/tmp/zarvo2-bench-catalogue-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(path);
        FileListDef entry("2:240/0", "Eine Mailbox mit Dateien", "LIST.ZIP", "", "GX[[*]", "*Area: *", "");
        for (int i = 0; i < entries; ++i)
            out << entry.displayLine(FileListDef::AllColumns) << "\n";
    }
    Less less;
    if (!less.start(path)) {
        std::printf("less: not available\n");
        std::remove(path.c_str());
        return;
    }
    const int rows = 24;
    std::vector<double> down, page, end;
    for (int i = 0; i < count && i + rows < entries; ++i)
        down.push_back(less.press("j", "@@" + std::to_string(rows + 1 + i) + "@@"));
    auto marker = [](int bottom) { return "@@" + std::to_string(bottom) + "@@"; };
    less.press("g", marker(rows));
    int bottom = rows;
    for (int i = 0; i < count; ++i) {
        if (bottom + rows > entries) {
            less.press("g", marker(rows));
            bottom = rows;
        }
        bottom += rows;
        page.push_back(less.press(" ", marker(bottom)));
    }
    for (int i = 0; i < count; ++i) {
        less.press("g", marker(rows));
        end.push_back(less.press("G", marker(entries)));
    }
    less.stop();
    std::remove(path.c_str());
    auto valid = [](std::vector<double> times) {
        times.erase(std::remove(times.begin(), times.end(), -1.0), times.end());
        return times;
    };
    print("less", "Down", summarise(valid(down)));
    print("less", "Page Down", summarise(valid(page)));
    print("less", "End", summarise(valid(end)));
}

} // namespace

int main(int argc, char** argv)
{
    int entries = 10000, keys = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--entries") == 0)
            entries = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--keys") == 0)
            keys = std::atoi(argv[i + 1]);
    }
    prepareProgram();
    measureMainWindow(entries, keys);
    measureLess(entries, keys);
    return 0;
}
