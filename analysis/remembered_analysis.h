#pragma once

#include "analysis/curve_analysis.h"
#include "function/expression_grid.h"

namespace kurvolat {

// AnalyzeCurve, answered once for the work as it is: the Kurvendiskussion
// window, the trace point and the sound ask the same function over the same
// range, and only the first of them computes it. The last few answers are
// kept; a run that was cancelled is not. Safe to call from any thread.
CurveAnalysis RememberedAnalysis(const ExpressionGrid& grid, double from, double to, char decimal_separator,
                                 const AnalysisControl& control = {});

}  // namespace kurvolat
