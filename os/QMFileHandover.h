#pragma once

// Hands the still-locked descriptor of a file that a save has just put in
// place to the owner that asked for it, instead of closing it.
//
// A document holds its file under an advisory lock (flock). A save writes a
// new temporary file, locked while it is written, and renames it over the
// old one. Were the writer to close the new file and the document to open
// and lock it again afterwards, another running copy could take the lock in
// between and be given write access to the same file. With a claim the lock
// of the new file is held without a gap, from its creation on.

#include <string>

namespace QMFileHandover {

// The key under which a save into `path` is known: the file a chain of
// links ends in when the file exists, else the path as given.
std::string TargetOf(const std::string& path);

// Asks that the next save which renames a new file over `target` (a key
// from TargetOf) hand its descriptor over instead of closing it.
void Claim(const std::string& target);

// Ends the claim; answers the handed-over descriptor (open for reading and
// writing, exclusively locked), or -1 when no save filled the claim.
int Take(const std::string& target);

// For the writer, right after its rename: answers true and keeps `fd` for
// the claimer when `target` is claimed; the writer must not close it then.
bool Offer(const std::string& target, int fd);

}  // namespace QMFileHandover
