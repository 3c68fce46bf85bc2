// A minimal zip writer for the data pack: the same entries always give the same bytes.
#pragma once

#include <map>
#include <string>
#include <vector>

// Every file of the pack by its path inside the archive.
using PackFiles = std::map<std::string, std::vector<unsigned char>>;

// Builds the bytes of a zip archive holding `files` in path order. Entries carry one fixed time
// stamp and no extra fields, so the archive depends on nothing but the files. Each entry is
// deflated when that makes it smaller, else stored (PNG and Ogg data barely shrink).
std::vector<unsigned char> build_zip(const PackFiles &files);
