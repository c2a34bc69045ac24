/*
 * Returns the built-in text unchanged, ignoring name and language.
 */
#include "framework/core/Localization.h"

namespace fw {

QString LocalizedString(const QString &, const QString &defaultText, const QString &) { return defaultText; }

} // namespace fw
