// One answer of the curve analysis serves everyone who asks the same
// question of the work.

#include <gtest/gtest.h>

#include <atomic>

#include "analysis/remembered_analysis.h"
#include "tests/levels_grid.h"

namespace kurvolat {
namespace {

// A run told to stop before it starts: the analysis itself would give up at
// once, so a full answer can only be one remembered.
AnalysisControl Stopped(const std::atomic<bool>& cancel) {
    AnalysisControl control;
    control.cancel = &cancel;
    return control;
}

TEST(RememberedAnalysis, TheSameQuestionIsAnsweredOnceAndAnotherAnew) {
    const std::atomic<bool> cancel{true};
    const ExpressionGrid parabola = GridOfLevels({{"x", "^", "2", "-", "4"}});
    ASSERT_TRUE(AnalyzeCurve(parabola, -5, 5, '.', Stopped(cancel)).cancelled);

    const CurveAnalysis first = RememberedAnalysis(parabola, -5, 5, '.');
    ASSERT_FALSE(first.cancelled);
    EXPECT_EQ(first.zeros.size(), 2U);
    const CurveAnalysis again = RememberedAnalysis(parabola, -5, 5, '.', Stopped(cancel));
    EXPECT_FALSE(again.cancelled);
    EXPECT_EQ(again.zeros.size(), 2U);

    // Another range, separator or function is another question.
    EXPECT_TRUE(RememberedAnalysis(parabola, -5, 1, '.', Stopped(cancel)).cancelled);
    EXPECT_TRUE(RememberedAnalysis(parabola, -5, 5, ',', Stopped(cancel)).cancelled);
    EXPECT_TRUE(
        RememberedAnalysis(GridOfLevels({{"x", "^", "2", "-", "9"}}), -5, 5, '.', Stopped(cancel)).cancelled);
}

TEST(RememberedAnalysis, ACancelledRunIsNotKept) {
    const std::atomic<bool> cancel{true};
    const ExpressionGrid cubic = GridOfLevels({{"x", "^", "3", "-", "x"}});
    ASSERT_TRUE(RememberedAnalysis(cubic, -2, 2, '.', Stopped(cancel)).cancelled);
    const CurveAnalysis whole = RememberedAnalysis(cubic, -2, 2, '.');
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.zeros.size(), 3U);
}

}  // namespace
}  // namespace kurvolat
