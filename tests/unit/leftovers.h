// The files a replacement of NAME may leave beside it in the working folder.
#pragma once

#include <filesystem>
#include <string>

// Every file of the working folder named "<name>.<something>" but "<name>.damaged", space-separated;
// empty when a replacement left nothing behind.
inline std::string leftovers(const std::string &name)
{
    std::string found;
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(name + ".", 0) == 0 && file != name + ".damaged")
            found += (found.empty() ? "" : " ") + file;
    }
    return found;
}
