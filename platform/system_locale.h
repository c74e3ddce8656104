#pragma once

namespace kurvolat {

// The decimal separator of Qt's system locale, "." when it has no
// single-character one. Needs no application object, so that --export reads
// it before Qt Gui starts.
char SystemDecimalSeparator();

}  // namespace kurvolat
