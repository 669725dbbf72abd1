#pragma once

#include <QApplication>

namespace kv::test {

// The one application the widget tests of a process run in.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "ui_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
}

} // namespace kv::test
