#pragma once

#include <QByteArray>
#include <QGuiApplication>

namespace kurvolat {

// Fonts need a QGuiApplication; tests and benchmarks make one on Qt's offscreen platform the
// first time they need it and keep it to the end of the program, when it is
// destroyed like any static object (so fontconfig is released too).
inline void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "kurvolat_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

}  // namespace kurvolat
