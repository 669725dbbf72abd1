#pragma once

#include <QCoreApplication>

namespace kv {

// The one object of type T that the windows share, made by `make` when it
// is first asked for and deleted as the application ends, before the
// fonts, pictures and paint engines it may hold parts of go.
template <typename T, typename Make> T &applicationWide(Make make)
{
    static T *held = nullptr;
    if (!held) {
        held = make();
        qAddPostRoutine([] {
            delete held;
            held = nullptr;
        });
    }
    return *held;
}

} // namespace kv
