#pragma once

#include <string>

class RequestEntry;
template <class Entry>
class OwnedList;

// The pending requests kept on disk beside the configuration, so that no
// end of the program loses them: a request list file named after the
// configuration (zarvo2.cfg: zarvo2.rql), the records of
// RequestEntry::writeRecord that F3 and other tools read, replaced whole
// after every change. Beside it zarvo2.rqm keeps what a request list has
// no room for: the list line each request came from, its update time and
// its mark in the request window, one line a record that has any:
//
//   <record number>\t<node address>\t<file name>\t<list file>\t<offset>\t<list size>\t<newer than>\t<marked>
//
// (numbers in decimal, the first record 0; an empty list file for none,
// newer than in Unix seconds, 0 for none; marked 1 or 0; a line of six
// fields names the list line alone); a line whose node and name are not
// those of its record is ignored, so the two files never need to agree
// for the requests to be had.
//
// One process keeps the journal of a configuration at a time: the one that
// holds the lock of zarvo2.lock beside it. Another opens it held elsewhere
// and neither reads nor writes it.
class RequestJournal {
public:
    enum class Access {
        None,          // no journal: no configuration file named, or not opened
        Kept,          // this process keeps it
        HeldElsewhere, // another process keeps it
        Unavailable,   // the lock file cannot be made (a directory that is not there or not ours)
    };

    // The journal of a configuration: its name with ".rql" for its own
    // extension; empty for an empty path (a program run without a
    // configuration file keeps nothing).
    static std::string pathFor(const char* configPath);
    // The lock file and the marks file beside a journal.
    static std::string lockPathFor(const std::string& journalPath);
    static std::string marksPathFor(const std::string& journalPath);

    RequestJournal() = default;
    ~RequestJournal();
    RequestJournal(const RequestJournal&) = delete;
    RequestJournal& operator=(const RequestJournal&) = delete;

    // Takes the journal at `path` for this process, if no other holds it.
    Access open(const std::string& path);
    // Lets it go; another process may take it then.
    void close();
    Access access() const { return state; }
    const std::string& path() const { return journalPath; }

    // What load found.
    struct Loaded {
        size_t count = 0;      // records appended
        bool unreadable = false; // the file is there but cannot be read
        bool damaged = false;  // it ends inside a record; the records before it were taken
    };
    // Appends the kept requests to `into` (with the origins,
    // update times and marks of the marks file). Nothing when the journal
    // is not kept or has no file yet.
    Loaded load(OwnedList<RequestEntry>& into) const;
    // As load, for a reader that does not keep the journal at `path` (it
    // may be kept elsewhere meanwhile): it is replaced whole, so the reader
    // finds the old requests or the new ones.
    static Loaded read(const std::string& path, OwnedList<RequestEntry>& into);

    // Replaces the journal by the entries of `entries`, in their order:
    // first the marks, then the request list, each written beside itself
    // and renamed into place, so that a reader sees the old file or the new
    // one. False when the request list could not be written; it is then as
    // it was. Only when kept.
    bool replace(const OwnedList<RequestEntry>& entries) const;
    // Only the marks file, after a change of the marks alone.
    void replaceMarks(const OwnedList<RequestEntry>& entries) const;

private:
    std::string journalPath;
    int lockHandle = -1;
    Access state = Access::None;
};
