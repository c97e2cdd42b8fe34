#pragma once

#include <set>
#include <string>
#include <utility>

class RequestHistory;

// The files the history has seen arrive, by node and file name in any
// letter case: what a view draws as arrived. A copy read at one moment; it
// is read again when the history changes.
class ArrivedFiles {
public:
    void read(const RequestHistory& history);
    bool empty() const { return files.empty(); }
    bool contains(const std::string& node, const std::string& fileName) const;

private:
    // Node and name in lower case.
    std::set<std::pair<std::string, std::string>> files;
};
