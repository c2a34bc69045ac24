#pragma once
// A shared reference that may be nil, as the framework's object references are: using a nil
// one raises NilObjectException (which the dispatch guard hands to the application) instead
// of crashing the program.
#include "framework/core/Exceptions.h"

#include <memory>

namespace fw {

template <class T> class Ref : public std::shared_ptr<T> {
public:
    using std::shared_ptr<T>::shared_ptr;
    Ref() = default;
    Ref(std::shared_ptr<T> other) : std::shared_ptr<T>(std::move(other)) {}

    T *operator->() const { return &**this; }
    T &operator*() const
    {
        T *object = this->get();
        if (!object)
            throw NilObjectException(QStringLiteral("Nil object"));
        return *object;
    }
};

} // namespace fw
