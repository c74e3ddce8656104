#pragma once

namespace kurvolat {

class TForm1;
class TForm2;
class TForm3;

// Gives every control of a window the German name and description a screen
// reader speaks, labels as buddies of the boxes beside them, and the keys
// and the plot's picture the roles they play (push button, graphic). Moves
// and restyles nothing. The main window's value table must exist.
void NameControls(TForm1& form);
void NameControls(TForm2& form);
void NameControls(TForm3& form);

// Has the keypad's keys, the captions and the plot's picture seen as what
// they are; once for the program, before the first control is queried.
void InstallAccessibleFactory();

}  // namespace kurvolat
