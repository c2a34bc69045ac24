#pragma once
// What the help window's viewer may load: local files stay in the viewer, everything else goes
// to the user's browser.
#include <QString>

namespace ManualLinks {

// True for a URL that begins with "file:///" in any letter case: a file on this machine.
bool StaysInViewer(const QString &url);

// The viewer's load decision: writes the URL to the debug log, hands a URL that does not stay
// in the viewer to the browser, and returns true when the viewer must not load it. A local URL
// that names a special file is not loaded, nor handed anywhere.
bool CancelLoad(const QString &url);

// The manual page's file URL in the resources folder (NilObjectException without that folder).
QString ManualPageURL();

} // namespace ManualLinks
