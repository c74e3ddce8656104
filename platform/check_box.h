#pragma once

#include <QCheckBox>

#include <string_view>

namespace kurvolat {

// A check box. It grows to the right when its caption needs more room than
// the width it was given, so the caption is never cut off.
class CheckBox : public QCheckBox {
public:
    CheckBox(QWidget* parent, int left, int top, int width, int height, std::string_view caption);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};

}  // namespace kurvolat
