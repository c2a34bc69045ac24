/*
 * Settles the web engine's sandbox through the process environment, once per process.
 */
#include "framework/web/WebEngineSetup.h"

#include <cstdlib>
#include <unistd.h>

namespace fw {

void PrepareWebEngine()
{
    static const bool prepared = [] {
        // A variable already set, even to an empty value, is kept.
        if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
        return true;
    }();
    (void)prepared;
}

} // namespace fw
