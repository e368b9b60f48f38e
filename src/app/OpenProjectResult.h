#pragma once

namespace vanrik {

// The shell's answer to a request to open a project: {true, false} opened, {false, true} the project is
// open in another process.
struct OpenProjectResult
{
    bool Successful = false;
    bool WasAlreadyOpen = false;

    bool operator==(const OpenProjectResult&) const = default;
};

} // namespace vanrik
