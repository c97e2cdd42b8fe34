#pragma once

#include <string>

// How a list file chosen in the file dialog enters the catalogue.

// The node address a list file's name suggests, read as four characters of
// net and four of node: zone 2, each group without its leading zeros. A
// group of zeros only gives 0; a name too short for a group leaves it empty.
// "00690042.ZIP" gives "2:69/42", "NODELIST.ZIP" "2:NODE/LIST".
std::string addressFromListName(const char* listFile);

// The text a catalogue entry keeps for a chosen file: the name alone when
// the file lies in `listDirectory` (compared without regard to case),
// otherwise the whole path.
std::string listFileText(const char* chosenPath, const char* listDirectory);

// The system keeps its texts in code page 437; the file dialog returns the
// host's bytes, UTF-8 on a modern system. A chosen path becomes the text the
// catalogue keeps: unchanged when it is ASCII or not UTF-8 at all (the name
// of a DOS archive's member, drawn as its 437 bytes), otherwise its
// characters in code page 437. False when the 437 form lacks a character or
// does not find the file again: such a name cannot be kept legibly.
bool catalogueTextOfPath(const std::string& hostPath, std::string& text);
