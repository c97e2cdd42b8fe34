#pragma once

#include <string>
#include <vector>

class Configuration;

// Which lists of the catalogue a search reads, set as their Marked flag:
// every list; or those the configuration file has marked (`marked`) and
// those `named` (a node address, or a list file by its text in the
// catalogue or its name alone, without regard to case). A name that is no
// list of the catalogue but a file on the disk is added as a list of its
// own, its node taken from its name as the catalogue takes it. False after
// the message when a name is neither, or nothing is selected.
bool selectLists(Configuration& config, bool marked, const std::vector<std::string>& named);

