#pragma once

namespace kurvolat {

// The decimal separator of Qt's system locale, "." when it has no
// single-character one. Needs no application object, so the program reads
// it before it knows whether it will open a window.
char SystemDecimalSeparator();

}  // namespace kurvolat
