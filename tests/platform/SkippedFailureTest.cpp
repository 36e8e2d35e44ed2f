// A failure skipped on purpose still leaves a trace: where, its code and its text.
#include "platform/PlatformError.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Messages of the skipped-failure category, in the order they arrive; the checks below read them
// by position.
QStringList traced;

// Other categories are dropped here and not passed on to the earlier handler.
void keepTrace(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (QByteArray(context.category) == "tessaly.skipped")
        traced << text;
}

} // namespace

TEST(SkippedFailure, IsTracedWithItsPlaceCodeAndText) {
    const QtMessageHandler before = qInstallMessageHandler(keepTrace);
    // The trace names the line of the call, so each skipErrors call must stay on the line this
    // expects (the second on line + 1).
    const int line = __LINE__ + 1;
    skipErrors([] { throw PlatformError(ErrorCode::AccessDenied, "Access denied"); });
    skipErrors([] { throw 42; });
    const auto fails = []() -> int { throw PlatformError(5, "Invalid argument"); };
    // The expected line is the skipErrorsOr call's, not the lambda's a line above.
    const int orLine = __LINE__ + 1;
    const int fallback = skipErrorsOr(7, fails);
    const int value = skipErrorsOr(7, [] { return 3; });
    qInstallMessageHandler(before);

    EXPECT_EQ(fallback, 7);
    EXPECT_EQ(value, 3);
    // Three traces, because the call that returns 3 throws nothing and leaves none.
    ASSERT_EQ(traced.size(), 3) << qPrintable(traced.join('\n'));
    EXPECT_TRUE(traced[2].endsWith(
        QString("SkippedFailureTest.cpp:%1 skipped 5 Invalid argument").arg(orLine)))
        << qPrintable(traced[2]);
    EXPECT_TRUE(
        traced[0].endsWith(QString("SkippedFailureTest.cpp:%1 skipped 70 Access denied").arg(line)))
        << qPrintable(traced[0]);
    EXPECT_TRUE(traced[1].contains(
        QString("SkippedFailureTest.cpp:%1 skipped an exception of unknown type").arg(line + 1)))
        << qPrintable(traced[1]);
}
