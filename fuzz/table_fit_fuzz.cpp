// Any bytes as a pasted block or CSV file, read with either decimal
// separator and each part of the comma, then every model fitted to what it
// gives: a block is read or refused with a TableTextError, a question comes
// only with no lines, and a fit ends in a list of the nine models or an
// Error naming the pair, never a crash or another exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "numbers/errors.h"
#include "regression/least_squares.h"
#include "tabledata/table_text.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void Probe(std::string_view text, char separator, kurvolat::CommaRole comma) {
    kurvolat::TableBlock block;
    try {
        block = kurvolat::ReadTableText(text, separator, kurvolat::Document::kColumns, comma);
    } catch (const kurvolat::TableTextError&) {
        return;
    }
    Check(block.lines.size() <= 13);
    if (!block.comma_question.empty()) {
        Check(comma == kurvolat::CommaRole::kUndecided && block.lines.empty());
        return;
    }
    kurvolat::ConvertDecimalSeparators(block, separator);
    try {
        const std::vector<kurvolat::Fit> fits = kurvolat::FitAllModels(block.lines, separator);
        Check(fits.size() == static_cast<std::size_t>(kurvolat::kFitModelCount));
        for (const kurvolat::Fit& fit : fits) Check(fit.Fitted() != fit.equation.empty());
    } catch (const kurvolat::Error&) {
        // A pair that is no number, or out of the fits' range: named in the message.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {',', '.'}) {
        for (const auto comma : {kurvolat::CommaRole::kUndecided, kurvolat::CommaRole::kDecimalSeparator,
                                 kurvolat::CommaRole::kFieldSeparator}) {
            Probe(text, separator, comma);
        }
    }
    return 0;
}
