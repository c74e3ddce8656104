#include "access/control_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <string>

#include "access/announcer.h"
#include "access/key_accessible.h"
#include "access/label_accessible.h"
#include "analysis/curve_analysis_window.h"
#include "function/key_catalogue.h"
#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "platform/form.h"
#include "platform/image_box.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "plot/plot_form.h"
#include "regression/fit_window.h"

namespace kurvolat {
namespace {

QAccessibleInterface* AccessibleOf(const QString& /*class_name*/, QObject* object) {
    // A screen reader says what kind of window it is in: the program's
    // windows are frames, the analysis's and the fit's windows dialogs.
    if (auto* form = dynamic_cast<Form*>(object)) return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* analysis = dynamic_cast<CurveAnalysisWindow*>(object))
        return new QAccessibleWidget(analysis, QAccessible::Dialog);
    if (auto* fit = dynamic_cast<FitWindow*>(object)) return new QAccessibleWidget(fit, QAccessible::Dialog);
    if (IsAnnouncement(object))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (auto* key = dynamic_cast<Panel*>(object)) return new KeyAccessible(key);
    if (auto* label = dynamic_cast<Label*>(object)) return new LabelAccessible(label);
    if (auto* picture = dynamic_cast<ImageBox*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    return nullptr;
}

void Name(QWidget* control, const char* name, const char* description = "") {
    control->setAccessibleName(QString::fromUtf8(name));
    control->setAccessibleDescription(QString::fromUtf8(description));
}

}  // namespace

void InstallAccessibleFactory() {
    // The initializer of a function-local static runs on the first call only, so three windows
    // install the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleOf);
        return true;
    }();
    static_cast<void>(installed);
}

void NameControls(TForm1& form) {
    InstallAccessibleFactory();
    form.Label1->setBuddy(form.Edit1);
    form.Label2->setBuddy(form.Edit2);
    form.Label3->setBuddy(form.Edit3);
    form.Label4->setBuddy(form.Edit4);
    form.Label5->setBuddy(form.ComboBox1);
    form.Edit3->setAccessibleDescription(QStringLiteral("Wert eines Skalenstrichs der x-Achse, pro Einheit"));
    form.Edit4->setAccessibleDescription(QStringLiteral("Wert eines Skalenstrichs der y-Achse, pro Einheit"));
    Name(form.ComboBox1, "Quadranten", "Welche Quadranten das Diagramm zeigt");
    form.ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Quadranten"));
    // "Funktion:" heads both choices of the source; a label labels one
    // control, so the second choice gets a caption of its own that is
    // never shown.
    form.Label8->setBuddy(form.RadioButton1);
    // Qt finds a label of a control among the control's siblings.
    auto* second_caption = new QLabel(form.Label8->text(), form.RadioButton2->parentWidget());
    second_caption->setObjectName(QStringLiteral("source_caption"));
    second_caption->hide();
    second_caption->setBuddy(form.RadioButton2);
    Name(form.Button2, "Hilfe", "Zeigt den Hilfetext");
    Name(form.Label11, "", "Die eingegebene Funktion");
    for (int element = 0; element < TForm1::kTableBoxes; ++element) {
        const int column = element % TForm1::kTableColumns;
        const bool x_row = element < TForm1::kTableColumns;
        form.ValueTableBox(element)->setAccessibleName(
            QStringLiteral("Wertetabelle, Wertepaar %1, %2").arg(column + 1).arg(x_row ? "x" : "f(x)"));
    }
}

void NameControls(TForm2& form) {
    InstallAccessibleFactory();
    for (const KeyDescription& described : KeyCatalogue()) {
        if (described.panel == 0) continue;
        Panel* key = form.KeyPanel(described.key);
        // The key's keyboard shortcut, its tooltip, ends the description.
        Name(key, std::string(described.accessible_name).c_str(),
             (std::string(described.accessible_description) + ". " + key->Hint()).c_str());
    }
    Name(form.Edit1, "Zahlenfeld", "Die Zahl, die die Taste „Zahl:“ einfügt");
    Name(form.Label1, "", "Die eingegebene Funktion");
}

void NameControls(TForm3& form) {
    InstallAccessibleFactory();
    ImageBox& picture = form.DrawingArea();
    picture.setAccessibleName(QStringLiteral("Diagramm"));
    // With the focus the picture speaks its description, and the menu key
    // opens its context menu.
    picture.setFocusPolicy(Qt::StrongFocus);
}

}  // namespace kurvolat
