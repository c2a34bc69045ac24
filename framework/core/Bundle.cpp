/*
 * Finds the resource folder afresh on each call, from the provider if one is set, else from the
 * executable's place.
 */
#include "framework/core/Bundle.h"

#include <QCoreApplication>
#include <QDir>

namespace fw::Bundle {
namespace {
std::function<QString()> &Provider()
{
    static std::function<QString()> provider;
    return provider;
}
} // namespace

QString ResourcePath()
{
    if (Provider())
        return Provider()();
    // "/opt/app/bin" gives "/opt/app/share/stampella-plus".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/stampella-plus"));
}

void SetResourcePathProvider(std::function<QString()> provider) { Provider() = std::move(provider); }

} // namespace fw::Bundle
