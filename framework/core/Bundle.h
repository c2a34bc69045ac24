#pragma once
// The program's bundle: where the shipped resources lie.
#include <QString>
#include <functional>

namespace fw::Bundle {

// "<folder of the executable>/../share/stampella-plus": the build tree and an installation
// share this layout.
QString ResourcePath();

// Test seam: replaces the lookup (and lets a test count how often it is asked).
void SetResourcePathProvider(std::function<QString()> provider);

} // namespace fw::Bundle
