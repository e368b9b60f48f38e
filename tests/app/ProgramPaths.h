#pragma once

#include <QString>

namespace vanrik::test {

// The program and the test peer as built beside this test binary. Only ProgramPaths.cpp is compiled with their
// absolute paths, so the other test files compile alike in any build folder and the compiler cache serves them.
QString programPath();
QString testPeerPath();

} // namespace vanrik::test
