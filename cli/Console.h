#pragma once

#include <string>
#include <string_view>

// What zarvo2-cli says and prints. The program's texts and the lists are
// code page 437; a shell, a pipe and cron's mail read UTF-8. So every line
// goes out in UTF-8, and arguments typed in UTF-8 come in as 437. Nothing
// here needs a terminal.

inline constexpr char programName[] = "zarvo2-cli";

// Code page 437 as UTF-8; ASCII, line ends and tabs included, stays as it is.
std::string utf8FromCp437(std::string_view text);
void appendUtf8FromCp437(std::string& out, std::string_view text);

// An argument as the system keeps texts: UTF-8 in 437 (a character 437
// lacks becomes '?'); bytes that are no UTF-8 are taken as they are.
std::string cp437FromArgument(std::string_view argument);

// A message on standard error, "zarvo2-cli: " before it: `cp437` from the
// program's texts, `utf8` written here.
void complain(std::string_view cp437);
void complainUtf8(std::string_view utf8);

// A line on standard output (the line end is added). Output is buffered;
// finishOutput writes it and tells whether everything reached its file.
void printLine(std::string_view utf8);
bool finishOutput();
