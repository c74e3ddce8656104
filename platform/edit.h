#pragma once

#include <QColor>
#include <QLineEdit>

#include <string>
#include <string_view>

namespace kurvolat {

// A single-line edit box. It accepts any text; whoever reads it converts it.
class Edit : public QLineEdit {
public:
    // The height an edit box gets for the window's font.
    static constexpr int kDefaultHeight = 21;

    explicit Edit(QWidget* parent);
    Edit(QWidget* parent, int left, int top, int width, std::string_view text = {});

    std::string Text() const;
    void SetText(std::string_view text);
    void SetColor(const QColor& color);

protected:
    // Undo and redo belong to the whole work, not to the box's own history:
    // the box leaves those keys to its window's actions.
    bool event(QEvent* event) override;
    // Tells a screen reader of the focus before the selection and the caret
    // that come with it: Orca takes a caret in a box that has not yet been
    // announced as the focus and then says nothing when the focus follows.
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace kurvolat
