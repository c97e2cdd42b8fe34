#pragma once

#include "search/ResultWriter.h"

#include <string>
#include <vector>

class Configuration;

// Prints the entries of a search result text (with its index beside it),
// one line each: node, list file, area and the entry, separated by tabs;
// with `json` one JSON object a line. The node and list are those of the
// section the entry stands in, the area that of its own source list. False
// when the result cannot be read.
bool printResultEntries(const Configuration& config, const std::string& resultPath, bool json);

// The matches of each section of a result, one line each: node, list file
// and the count.
void printSectionCounts(const std::vector<ResultWriter::SectionCount>& counts);
