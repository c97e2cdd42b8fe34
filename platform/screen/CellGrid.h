#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The 16 colours every device shows.
enum DeviceColour : uint8_t {
    Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray,
    DarkGray, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
};

// One character cell: a byte of a DOS code page and its colours.
struct Cell {
    unsigned char character = ' ';
    uint16_t codePage = 437;
    DeviceColour foreground = Black;
    DeviceColour background = White;

    bool operator==(const Cell&) const = default;
};

// A rectangle of cells, row 0 at the top.
class CellGrid {
public:
    CellGrid(int columns = 0, int rows = 0, Cell fill = {});

    int columns() const { return width; }
    int rows() const { return height; }
    bool contains(int column, int row) const;

    Cell& at(int column, int row) { return cells[index(column, row)]; }
    const Cell& at(int column, int row) const { return cells[index(column, row)]; }

    void fill(Cell cell);
    // Keeps the overlapping top left part; new cells get `fill`.
    void resize(int columns, int rows, Cell fill = {});

    // The characters of one row, or of `count` cells of it, as UTF-8.
    std::string rowText(int row) const;
    std::string text(int column, int row, int count) const;

private:
    size_t index(int column, int row) const { return size_t(row) * size_t(width) + size_t(column); }

    int width;
    int height;
    std::vector<Cell> cells;
};
