/*
 * Prints the state of a 6000-line view after 25 Down presses: row count, cursor position, pending
 * scroll and the device rows. It compares none of it.
 */
#include "ui/TextWindow.h"
#include "ViewFixture.h"
#include <iostream>
namespace {
class ScratchTest : public ViewFixture {};
TEST_F(ScratchTest, Dump)
{
    FileListView* view = openList(numberedLines(6000));
    std::cout << "rows " << view->textWindow->rows << "\n";
    for (int i = 0; i < 25; ++i) press(Key::Down);
    std::cout << "top " << view->cursor.top() << " cursor " << view->cursor.cursorRow() << " pending " << view->textWindow->scrollPending << "\n";
    for (int r = 0; r < device.rows(); ++r) std::cout << r << "|" << device.rowText(r) << "|\n";
}
}
