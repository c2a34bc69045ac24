#pragma once
// What the web engine needs before its first page. Every viewer asks for it; a program that
// shows web pages also asks first thing, before the application object exists.

namespace fw {

// Runs once: as root the engine's sandbox cannot start, so it is turned off (unless the
// environment already says what to do).
void PrepareWebEngine();

} // namespace fw
