// Names of the files the program reads and writes beside each other.
#pragma once

#include <string>

namespace kellerix {

// `name` inside `folder`; an empty folder or "." is the working directory.
inline std::string fileInFolder(const std::string& folder, const char* name)
{
    if (folder.empty() || folder == ".") return name;
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

}  // namespace kellerix
