#pragma once
// What the web engine needs before its first page (framework/web-internal).

namespace fw {

// Runs once: as root the engine's sandbox cannot start, so it is turned off (unless the
// environment already says what to do).
void PrepareWebEngine();

} // namespace fw
