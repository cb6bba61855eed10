// What a page of the main window needs from the window besides the
// document: the way commands run (an error becomes a message box naming
// its field, which gets the focus).
#pragma once

#include <functional>

class PageHost {
public:
    virtual ~PageHost() = default;
    // Runs a command; an error it raises is shown in a message box.
    virtual void runCommand(const std::function<void()>& command) = 0;
};
