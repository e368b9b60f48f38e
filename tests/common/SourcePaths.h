#pragma once

#include <QString>

namespace vanrik::test {

// The source tree, which tests read shipped assets, fixtures and scripts from, wherever the build folder lies. Only
// SourcePaths.cpp is compiled with its absolute path, so every other test file compiles alike in any clone and the
// compiler cache serves it.
QString sourceRoot();

// The folder holding the shipped catalogue and client files.
QString shippedAssets();

} // namespace vanrik::test
