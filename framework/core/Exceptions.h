#pragma once
// The framework's exception kinds. Qt reports failures by return values; the framework
// turns those into these exceptions, and Dispatch keeps every one of them out of Qt frames.
#include <QString>
#include <exception>
#include <string>

namespace fw {

class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, int errorNumber = 0);
    const char *what() const noexcept override { return utf8_.c_str(); }
    virtual QString TypeName() const { return QStringLiteral("RuntimeException"); }

    QString Message;
    int ErrorNumber = 0;

private:
    std::string utf8_;
};

#define FW_DECLARE_EXCEPTION(Name)                                                                                     \
    class Name : public RuntimeException {                                                                             \
    public:                                                                                                            \
        using RuntimeException::RuntimeException;                                                                      \
        QString TypeName() const override { return QStringLiteral(#Name); }                                            \
    };

FW_DECLARE_EXCEPTION(NilObjectException)
FW_DECLARE_EXCEPTION(OutOfBoundsException)
FW_DECLARE_EXCEPTION(UnsupportedFormatException)
FW_DECLARE_EXCEPTION(IOException)

#undef FW_DECLARE_EXCEPTION

// Wraps whatever was thrown into a RuntimeException, so handlers see one kind of object.
// The copy is a plain RuntimeException; use VisitException to keep the thrown kind.
RuntimeException ToRuntimeException(std::exception_ptr error);

// Calls visit with the thrown exception itself when it is a RuntimeException (its kind kept),
// else with a RuntimeException that carries its message.
template <class Visit> auto VisitException(std::exception_ptr error, Visit &&visit)
{
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeException &e) {
        return visit(e);
    } catch (...) {
        return visit(ToRuntimeException(std::current_exception()));
    }
}

} // namespace fw
