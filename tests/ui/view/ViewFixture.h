#pragma once

// File list views on the headless device: a list written into the list
// directory, a view opened for it on its own thread, keys typed into it
// and its page read back from the screen. Message boxes are answered with
// OK and recorded; the screen is large enough for the view's whole frame.

#include "config/AkaEntry.h"
#include "config/FileListDef.h"
#include "filelists/Unpacking.h"
#include "platform/pm/Colours.h"
#include "platform/pm/MessageBox.h"
#include "ui/TextWindow.h"
#include "ui/view/FileListView.h"

#include "support/ApplicationFixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

class ViewFixture : public ApplicationFixture {
protected:
    // The text rows of a view placed at the top left: below the title bar,
    // the menu bar and the top margin, right of the border and the margin.
    static constexpr int firstScreenRow = 3;
    static constexpr int firstScreenColumn = 2;

    void SetUp() override
    {
        bindArchiveFormats();
        ApplicationFixture::SetUp();
        // Archivers unpack into the current directory; their lock and log
        // are the test's own.
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(work.path);
        setenv("ZARVO2_LOCK_DIR", work.path.c_str(), 1);
        setenv("ZARVO2_SESSION_LOG", (work.path / "session.log").c_str(), 1);
        device.resize(100, 40);
        settle();
        clearRecordedMessageBoxes();
        setMessageBoxResponder([](const MessageBoxRecord&) { return MBID_OK; });
        application->config.secureInboundPath = (directory.path.string() + "/").c_str();
        application->config.akas.append(new AkaEntry("2:240/1"));
    }

    void TearDown() override
    {
        ApplicationFixture::TearDown();
        setMessageBoxResponder(nullptr);
        std::filesystem::current_path(previousDirectory);
        unsetenv("ZARVO2_LOCK_DIR");
        unsetenv("ZARVO2_SESSION_LOG");
    }

    TempDirectory work;
    std::filesystem::path previousDirectory;

    static FileListDef listDef(const char* listFile = "LIST.TXT", const char* node = "2:240/5")
    {
        return FileListDef(node, "Eine Box", listFile, "", "GX[[*]", "*Area: *", "");
    }

    // Starts a view of `def` and waits until its window is ready; none when
    // the view ended without a window.
    FileListView* openView(const FileListDef& def)
    {
        publish();
        auto view = std::make_unique<FileListView>(*application, def);
        EXPECT_TRUE(FileListView::classRegistered());
        const TID thread = application->openViews.start(std::move(view));
        EXPECT_NE(thread, WorkerThread::startFailed);
        FileListView* ready = nullptr;
        bool ended = false;
        EXPECT_TRUE(eventually([&] {
            ended = threadEnded(thread);
            return ended || (ready = readyView()) != nullptr;
        }));
        settle();
        return ended ? nullptr : ready;
    }

    FileListView* openList(const std::string& text, const FileListDef& def = listDef())
    {
        directory.write(def.listFile, text);
        return openView(def);
    }

    static bool threadEnded(TID thread)
    {
        TID id = thread;
        return DosWaitThread(&id, DCWW_NOWAIT) != ERROR_THREAD_NOT_TERMINATED;
    }

    void press(Key key, uint8_t modifiers = NoModifier)
    {
        publish();
        device.pressKey(key, modifiers);
        settle();
    }

    // The cursor on `textRow` of the list's first page, from its top.
    void cursorTo(int textRow)
    {
        press(Key::Home);
        for (int i = 0; i < textRow; ++i)
            press(Key::Down);
    }

    // `key` with the cursor on `textRow` of the first page.
    void pressOn(int textRow, Key key, uint8_t modifiers = NoModifier)
    {
        cursorTo(textRow);
        press(key, modifiers);
    }

    void type(unsigned char character, uint8_t modifiers = NoModifier)
    {
        device.typeCharacter(character, modifiers);
        settle();
    }

    // The 80 columns of a text row of the view (UTF-8).
    std::string row(int textRow) const { return device.text(firstScreenColumn, firstScreenRow + textRow, 80); }

    Cell cell(int textColumn, int textRow) const
    {
        return device.cell(firstScreenColumn + textColumn, firstScreenRow + textRow);
    }

    // Gives the view `rows` text rows, its frame's top edge staying.
    void setRows(FileListView* view, uint32_t rows)
    {
        SWP frame{};
        WinQueryWindowPos(view->frame, &frame);
        const LONG height = frame.cy + (LONG(rows) - LONG(view->textWindow->rows)) * 10;
        WinSetWindowPos(view->frame, HWND_TOP, frame.x, frame.y + frame.cy - height, frame.cx, height,
                        SWP_MOVE | SWP_SIZE);
        settle();
        EXPECT_EQ(view->textWindow->rows, rows);
    }

    // The row whose first cell is cyan; -1 when none is.
    int cursorRow() const
    {
        for (int textRow = 0; firstScreenRow + textRow < device.rows(); ++textRow)
            if (cell(0, textRow).background == deviceColour(CLR_CYAN, true))
                return textRow;
        return -1;
    }

    int rowOf(const std::string& text) const
    {
        for (int textRow = 0; firstScreenRow + textRow < device.rows(); ++textRow)
            if (row(textRow).find(text) != std::string::npos)
                return textRow;
        return -1;
    }

    // The messages shown so far as "caption|text", code page 437.
    static std::vector<std::string> boxes()
    {
        std::vector<std::string> shown;
        for (const MessageBoxRecord& box : recordedMessageBoxes())
            shown.push_back(box.caption + "|" + box.text);
        return shown;
    }

    // Lines "LINE000000 ..." of 40 characters with CR LF.
    static std::string numberedLines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i) {
            char line[48];
            std::snprintf(line, sizeof line, "LINE%06d %-29s\r\n", i, "Zeile");
            text += line;
        }
        return text;
    }
};
