#pragma once

#include <QColor>
#include <QComboBox>

#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;

namespace kurvolat {

// A drop-down list with a text field and automatic completion: when the text
// typed so far begins an item, that item is selected and its text completed
// (the completed part selected, so typing on replaces it). When the typed text
// selects no item, the selected index is -1 and the text stays as typed.
// Deleting never completes and leaves no item selected; the backspace key
// always does, also where it deletes nothing.
class ComboBox : public QComboBox {
public:
    ComboBox(QWidget* parent, int left, int top, int width, const std::vector<std::string>& items);

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    std::string Text() const;
    void SetColor(const QColor& color);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showPopup() override;

private:
    void TextTyped(const QString& text);
    // No item selected, the text field keeping `text` and its cursor.
    void Deselect(const QString& text);

    bool deleting_ = false;
};

}  // namespace kurvolat
