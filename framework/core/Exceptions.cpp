/*
 * Builds the framework's base exception and turns any thrown object into one.
 */
#include "framework/core/Exceptions.h"

#include <new>

namespace fw {

// The UTF-8 text comes from the member, as the parameter is already moved from; Message must stay
// declared before utf8_.
RuntimeException::RuntimeException(QString message, int errorNumber)
    : Message(std::move(message)), ErrorNumber(errorNumber), utf8_(Message.toStdString())
{
}

RuntimeException ToRuntimeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException &e) {
        return e;
    } catch (const std::bad_alloc &) {
        return OutOfBoundsException(QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        return RuntimeException(QString::fromUtf8(e.what()));
    } catch (...) {
        return RuntimeException(QStringLiteral("Unknown exception"));
    }
}

} // namespace fw
