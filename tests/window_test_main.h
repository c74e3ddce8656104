#pragma once

// The main of a window test program: a QApplication on Qt's offscreen
// platform around GoogleTest. Include it once, in the test file itself.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace kurvolat_test {

inline QtMessageHandler previous_message_handler = nullptr;

// The offscreen platform cannot raise windows and says so on every Show.
inline void DropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("does not support raise()"))) return;
    if (previous_message_handler != nullptr) previous_message_handler(type, context, message);
}

}  // namespace kurvolat_test

int main(int argc, char** argv) {
    kurvolat_test::previous_message_handler = qInstallMessageHandler(kurvolat_test::DropRaiseWarnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
